/*
 * Builds theme test inputs in memory: ZIP archives through libarchive, solid-colour PNGs and
 * theme.cfg text through Qt, plus a reader for the colour at the centre of an icon. ZipBytes
 * streams the archive into a string through a write callback and throws std::runtime_error on any
 * libarchive failure.
 */
#include "support/theme_fixtures.h"

#include <archive.h>
#include <archive_entry.h>

#include <QBuffer>
#include <QImage>
#include <memory>
#include <stdexcept>

namespace tavrosine::testing {
namespace {

// These deleters let unique_ptr free the writer and each entry on every exit path, including the
// throws from Check.
struct WriterDeleter {
  void operator()(archive* writer) const { archive_write_free(writer); }
};
struct EntryDeleter {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// The write callback. libarchive passes in the std::string given to archive_write_open as out.
// Each block is appended whole, and its full length is reported as written.
la_ssize_t AppendTo(archive*, void* out, const void* bytes, size_t length) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), length);
  return static_cast<la_ssize_t>(length);
}

void Check(int status, archive* writer) {
  if (status != ARCHIVE_OK) throw std::runtime_error(archive_error_string(writer));
}

}  // namespace

std::string ZipBytes(const ZipEntries& entries) {
  std::string out;
  const std::unique_ptr<archive, WriterDeleter> writer(archive_write_new());
  archive* zip = writer.get();
  Check(archive_write_set_format_zip(zip), zip);
  Check(archive_write_set_bytes_in_last_block(zip, 1), zip);  // no padding after the archive
  Check(archive_write_open(zip, &out, nullptr, AppendTo, nullptr), zip);
  for (const auto& [name, bytes] : entries) {
    const std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    // Each entry is a regular file with mode 0644. The size goes into the header, so it is set
    // before archive_write_header.
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
    Check(archive_write_header(zip, entry.get()), zip);
    // Empty entries skip the data call. For any other entry, writing fewer bytes than it holds is
    // treated as a failure.
    if (!bytes.empty() && archive_write_data(zip, bytes.data(), bytes.size()) !=
                              static_cast<la_ssize_t>(bytes.size())) {
      throw std::runtime_error(archive_error_string(zip));
    }
  }
  // Closing writes the ZIP central directory at the end. Without it, the bytes are not a complete
  // archive.
  Check(archive_write_close(zip), zip);
  return out;
}

std::string SolidPng(QColor colour, int side) {
  // ARGB32 keeps the alpha channel of colour in the PNG.
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

std::string ConfigText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

QColor CentreColor(const QIcon& icon, int side) {
  // The pixmap is requested at device pixel ratio 1.0, so the image is not enlarged for a
  // high-density screen. The centre comes from the image's own size, so a 16 × 16 image gives
  // pixel (8, 8). An icon with nothing to show gives a null image and an invalid QColor.
  const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
  if (image.isNull()) return {};
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace tavrosine::testing

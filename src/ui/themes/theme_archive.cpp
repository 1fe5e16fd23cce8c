#include "ui/themes/theme_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

#include "platform/bounded_file.h"

namespace tavrosine {
namespace {

struct ReaderDeleter {
  void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

// A ZIP reader over bytes in memory that goes by the central directory at the archive's end,
// as ZIP tools do: it holds the true sizes even of entries written as a stream, and an archive
// cut short (a download broken off, a copy that ran out of space) has none and is refused.
Reader OpenZip(const std::string& bytes) {
  Reader reader(archive_read_new());
  if (!reader) return nullptr;
  if (archive_read_support_format_zip_seekable(reader.get()) != ARCHIVE_OK) return nullptr;
  if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return nullptr;
  }
  return reader;
}

bool IsFileEntry(archive_entry* entry) {
  return archive_entry_filetype(entry) == AE_IFREG && archive_entry_pathname(entry) != nullptr;
}

}  // namespace

std::optional<ThemeArchive> ThemeArchive::Open(const std::string& path) {
  BoundedRead file = ReadBoundedFile(path, kMaxArchiveBytes);
  if (!file.ok() || file.bytes.empty()) return std::nullopt;
  ThemeArchive opened(std::move(file.bytes));
  if (!opened.ListEntries()) return std::nullopt;
  return opened;
}

// All or nothing: an archive whose listing breaks off is treated as damaged, so a half-read
// theme never mixes into the pictures.
bool ThemeArchive::ListEntries() {
  const Reader reader = OpenZip(bytes_);
  if (!reader) return false;
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
    if (!IsFileEntry(entry)) continue;
    if (!archive_entry_size_is_set(entry)) return false;
    entries_.emplace(archive_entry_pathname(entry), archive_entry_size(entry));
  }
  return status == ARCHIVE_EOF;
}

std::optional<std::string> ThemeArchive::Read(std::string_view name) const {
  // One byte past the limit tells an entry that is too large from one that just fits.
  std::optional<std::string> data = ReadStart(name, kMaxEntryBytes + 1);
  if (data && data->size() > kMaxEntryBytes) return std::nullopt;
  return data;
}

std::optional<std::string> ThemeArchive::ReadStart(std::string_view name, size_t limit) const {
  if (!entries_.contains(name)) return std::nullopt;
  const Reader reader = OpenZip(bytes_);
  if (!reader) return std::nullopt;
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
    if (!IsFileEntry(entry) || name != archive_entry_pathname(entry)) continue;
    std::string data;
    char buffer[16384];
    while (data.size() < limit) {
      const size_t wanted = std::min(sizeof buffer, limit - data.size());
      const la_ssize_t got = archive_read_data(reader.get(), buffer, wanted);
      if (got < 0) return std::nullopt;
      if (got == 0) break;
      data.append(buffer, static_cast<size_t>(got));
    }
    return data;
  }
  return std::nullopt;
}

}  // namespace tavrosine

/*
 * Holds the tables of output and input formats and answers lookups on them by file extension.
 * Output formats sit in a constant array, one row per extension with its FreeImage format,
 * description and a comma-separated list of depths in bits. Input formats are written as groups
 * that share one description, and are expanded on first use into one row per extension.
 * FindOutputFormat and FindInputFormat do exact, case-sensitive linear searches, and the depth and
 * title helpers build on them. AcceptedInputExtensions filters the input rows by the format keys
 * in kInputExtensions.
 */
#include "settings/formats.h"

#include <FreeImage.h>

#include <algorithm>

#include "base/text.h"

namespace tavrosine {
namespace {

// The last string of each row is the depth list that DepthList splits at commas; "8,24" for jpg
// gives {8, 24}.
constexpr OutputFormat kOutputFormats[] = {
    {"bmp", FIF_BMP, "Windows or OS/2 Bitmap", "1,4,8,16,24,32"},
    {"exr", FIF_EXR, "ILM OpenEXR", "96"},
    {"gif", FIF_GIF, "Graphics Interchange Format", "8"},
    {"hdr", FIF_HDR, "High Dynamic Range Image", "96"},
    {"ico", FIF_ICO, "Windows Icon", "1,4,8,16,24,32"},
    {"j2k", FIF_J2K, "JPEG-2000 Codestream", "8,24,32,48"},
    {"jng", FIF_JNG, "JPEG Network Graphics", "24,32"},
    {"jp2", FIF_JP2, "JPEG-2000 File Format", "8,24,32,48"},
    {"jpg", FIF_JPEG, "JPEG File Format", "8,24"},
    {"jxr", FIF_JXR, "JPEG XR Image Format", "1,8,16,24,32,48,96"},
    {"pbm", FIF_PBMRAW, "Portable Bitmap", "1"},
    {"pfm", FIF_PFM, "Portable Floatmap", "96"},
    {"pgm", FIF_PGMRAW, "Portable Greymap", "8"},
    {"png", FIF_PNG, "Portable Network Graphics", "1,4,8,24,32,48"},
    {"ppm", FIF_PPMRAW, "Portable Pixelmap", "24,48"},
    {"tga", FIF_TARGA, "Truevision Targa", "8,16,24,32"},
    {"tiff", FIF_TIFF, "Tagged Image File Format", "1,4,8,24,32,48,96"},
    {"wbmp", FIF_WBMP, "Wireless Bitmap", "1"},
    {"webp", FIF_WEBP, "Google WebP Image Format", "24,32"},
    {"xpm", FIF_XPM, "X11 Pixmap Format", "24"},
};

// Expands each group into one row per comma-separated extension, every row of a group sharing its
// key and description, so "jpg,jpeg,jpe,jif" becomes four rows keyed "jpg". Several groups share a
// key, as "wmf" and "raw" do, so a key's extensions come from every group that names it.
std::vector<InputFormat> BuildInputFormats() {
  struct Group {
    std::string_view key;
    std::string_view extensions;
    std::string_view description;
  };
  static constexpr Group kGroups[] = {
      {"bmp", "bmp,rle,dib", "Windows or OS/2 Bitmap"},
      {"dds", "dds", "DirectDraw Surface File"},
      {"emf", "emf,emz", "Enhanced Metafile Format"},
      {"gif", "gif", "GIF File"},
      {"hdr", "hdr,hdri", "High Dynamic Range File"},
      {"ico", "ico", "Windows Icon"},
      {"jpg", "jpg,jpeg,jpe,jif", "JPEG File"},
      {"pcd", "pcd,pcd1,pcds,ppcd", "Kodak PhotoCD File"},
      {"pcx", "pcx", "ZSoft Paintbrush File"},
      {"pic", "pic,pict,pct", "Macintosh PICT"},
      {"png", "png", "Portable Network Graphics"},
      {"psd", "psd", "Adobe Photoshop File"},
      {"tga", "tga,targa", "Truevision Targa"},
      {"tiff", "tiff,tif", "Tagged Image File Format"},
      {"wmf", "wmf,wmz", "Windows Metafile Format"},
      {"wmf", "apm", "Aldus Placeable Metafile"},
      {"raw", "raw,raw1,raw2", "Camera RAW Image"},
      {"raw", "3fr", "Hasselblad Camera RAW Image"},
      {"raw", "arw,sr2,srf", "Sony Camera RAW Image"},
      {"raw", "bay", "Casio Camera RAW Image"},
      {"raw", "bmq", "NuCore RAW Image"},
      {"raw", "cap,iiq,eip", "Phase One Camera RAW Image"},
      {"raw", "cine", "Phantom RAW Image"},
      {"raw", "cr2,crw", "Canon Camera RAW Image"},
      {"raw", "cs1", "Capture Shop RAW Image"},
      {"raw", "dc2,dcr,drf,dsc,k25,kc2,kdc,dcs", "Kodak Camera RAW Image"},
      {"raw", "dng", "Adobe Digital Negative Image"},
      {"raw", "erf", "Epson Camera RAW Image"},
      {"raw", "fff", "Imacon Camera RAW Image"},
      {"raw", "ia,sti", "Sinar RAW Image"},
      {"raw", "mdc,mrw", "Minolta Camera RAW Image"},
      {"raw", "mef,mos", "Mamiya Camera RAW Image"},
      {"raw", "nef,nrw", "Nikon Camera RAW Image"},
      {"raw", "orf", "Olympus Camera RAW Image"},
      {"raw", "pef,ptx", "Pentax Camera RAW Image"},
      {"raw", "pxn", "Logitech Camera RAW Image"},
      {"raw", "qtk", "Apple Quicktake Camera RAW Image"},
      {"raw", "raf", "Fuji Camera RAW Image"},
      {"raw", "rdc", "Digital Foto Maker RAW Image"},
      {"raw", "rw2", "Panasonic Camera RAW Image"},
      {"raw", "rwz", "Rawzor Camera RAW Image"},
      {"raw", "x3f", "Sigma Camera RAW Image"},
      {"raw", "ari", "ARRI RAW Image"},
      {"raw", "r3d", "RED RAW Image"},
      {"raw", "rwl", "Leica Camera RAW Image"},
  };
  std::vector<InputFormat> rows;
  for (const Group& group : kGroups) {
    std::string_view rest = group.extensions;
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      rows.push_back({group.key, rest.substr(0, comma), group.description});
      // With no comma left, substr(0, npos) above took the whole remainder and rest empties,
      // ending the loop; a trailing comma also leaves rest empty, so it adds no empty row.
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  return rows;
}

}  // namespace

std::span<const OutputFormat> OutputFormats() { return kOutputFormats; }

// Built once, on the first call, and kept for the life of the program, so the span and the
// pointers handed out into it stay valid; the language makes that first initialisation
// thread-safe.
std::span<const InputFormat> InputFormats() {
  static const std::vector<InputFormat> rows = BuildInputFormats();
  return rows;
}

// Exact comparison, so "JPG" finds nothing; null for any extension without an output row.
const OutputFormat* FindOutputFormat(std::string_view extension) {
  for (const OutputFormat& format : OutputFormats()) {
    if (format.extension == extension) return &format;
  }
  return nullptr;
}

const InputFormat* FindInputFormat(std::string_view extension) {
  for (const InputFormat& format : InputFormats()) {
    if (format.extension == extension) return &format;
  }
  return nullptr;
}

bool IsEnabledOutputFormat(std::string_view extension) {
  return std::ranges::find(kOutputExtensions, extension) != std::end(kOutputExtensions);
}

// Empty for an extension without an output row; otherwise the depths in table order, so "png"
// gives {1, 4, 8, 24, 32, 48}.
std::vector<int> DepthList(std::string_view extension) {
  std::vector<int> depths;
  const OutputFormat* format = FindOutputFormat(extension);
  if (format == nullptr) return depths;
  std::string_view rest = format->depths;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    depths.push_back(ParseLenientInt32(rest.substr(0, comma)));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return depths;
}

bool IsAllowedDepth(std::string_view extension, int depth) {
  // Zero stands for automatic depth and passes for any extension, even an unknown one; any other
  // depth must be listed, so ("jpg", 24) passes and ("jpg", 32) does not.
  if (depth == 0) return true;
  const std::vector<int> depths = DepthList(extension);
  return std::ranges::find(depths, depth) != depths.end();
}

// The title is the upper-case extension even when no row matches; ("png", true) gives "PNG
// (Portable Network Graphics)".
std::string OutputFormatTitle(std::string_view extension, bool with_description) {
  std::string title = ToUpperAscii(extension);
  const OutputFormat* format = FindOutputFormat(extension);
  if (with_description && format != nullptr) {
    title += " (" + std::string(format->description) + ")";
  }
  return title;
}

// Ordered by the keys of kInputExtensions first and by table order second; a key whose groups list
// several extensions adds all of them, so "wmf" adds wmf, wmz and apm.
std::vector<std::string> AcceptedInputExtensions() {
  std::vector<std::string> accepted;
  for (const std::string_view key : kInputExtensions) {
    for (const InputFormat& format : InputFormats()) {
      if (format.format_key == key) accepted.emplace_back(format.extension);
    }
  }
  return accepted;
}

}  // namespace tavrosine

/*
 * Builds output file names and paths from a user's mask. The path helpers split a path into
 * folder, name and extension. PlaceholderValue gives the text for one %…% token from the file's
 * context. ExpandPlaceholders replaces every token of the fixed list without regard to case, going
 * through the list in order. BuildOutputFileName lowercases the mask and supplies a default for an
 * empty one, and BuildOutputPath puts the output folder and the optional sub-path in front.
 */
#include "engine/output_naming.h"

#include <array>
#include <cstdio>

#include "base/text.h"
#include "base/text_case.h"
#include "platform/clock.h"

namespace tavrosine {
namespace {

// The array's size must match the number of entries; PlaceholderValue needs a branch for each one,
// or the token is left as it stands.
constexpr std::array<std::string_view, 18> kPlaceholders = {
    "%filename%", "%filename[u]%", "%filename[l]%", "%filename[t]%", "%ext%", "%ext[u]%",
    "%ext[t]%",   "%yyyy%",        "%mm%",          "%dd%",          "%hh%",  "%ii%",
    "%ss%",       "%bpp%",         "%width%",       "%height%",      "%rnd%", "%n%"};

std::string TwoDigits(int value) { return ZeroPadded(value, 2); }

}  // namespace

std::string_view FileNamePart(std::string_view path) {
  // Both slash kinds count as separators; a path with neither is all name.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderPart(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  // The folder keeps its trailing separator, so a name can be appended directly; without a
  // separator the folder is "".
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string ExtensionPart(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  // A leading dot is not an extension, so ".profile" has none; "a." gives "".
  if (dot == std::string_view::npos || dot == 0) return {};
  const std::string_view extension = name.substr(dot + 1);
  // A "suffix" with a space is treated as part of the name, so "scan.final copy" has no extension.
  if (extension.find(' ') != std::string_view::npos) return {};
  return std::string(extension);
}

std::string StripExtension(std::string_view name) {
  const std::string extension = ExtensionPart(name);
  if (extension.empty()) return std::string(name);
  // Drops the extension and its dot: "photo.png" gives "photo", while ".profile" stays whole.
  return std::string(name.substr(0, name.size() - extension.size() - 1));
}

std::span<const std::string_view> MaskPlaceholders() { return kPlaceholders; }

std::string PlaceholderValue(std::string_view placeholder, const FileContext& file,
                             std::string_view output_extension) {
  const std::string name = StripExtension(FileNamePart(file.input_file));
  if (placeholder == "%filename%") return name;
  if (placeholder == "%filename[u]%") return ToUpperUnicode(name);
  if (placeholder == "%filename[l]%") return ToLowerUnicode(name);
  if (placeholder == "%filename[t]%") return ToTitleUnicode(name);
  if (placeholder == "%ext%") return std::string(output_extension);
  if (placeholder == "%ext[u]%") return ToUpperUnicode(output_extension);
  if (placeholder == "%ext[t]%") return ToTitleUnicode(output_extension);
  if (placeholder == "%bpp%") return std::to_string(file.target_depth);
  if (placeholder == "%width%") return std::to_string(file.output_width);
  if (placeholder == "%height%") return std::to_string(file.output_height);
  // Never cut: five digits at least, so the 100,000th file does not collide with the 10,000th.
  if (placeholder == "%rnd%") return ZeroPadded(file.random_number, 5);
  if (placeholder == "%n%") return ZeroPadded(file.counter, 5);
  // std::tm counts years from 1900 and months from 0, hence the additions: tm_year 124 and tm_mon
  // 0 give "2024" and "01".
  const std::tm& now = file.local_time;
  if (placeholder == "%yyyy%") return ZeroPadded(now.tm_year + 1900, 4);
  if (placeholder == "%mm%") return TwoDigits(now.tm_mon + 1);
  if (placeholder == "%dd%") return TwoDigits(now.tm_mday);
  if (placeholder == "%hh%") return TwoDigits(now.tm_hour);
  if (placeholder == "%ii%") return TwoDigits(now.tm_min);
  if (placeholder == "%ss%") return TwoDigits(now.tm_sec);
  // An unknown token comes back unchanged, so the replacement leaves the text as it was.
  return std::string(placeholder);
}

std::string ExpandPlaceholders(std::string text, const FileContext& file,
                               std::string_view output_extension) {
  for (const std::string_view placeholder : kPlaceholders) {
    // Values are only built for tokens the text contains, which saves case conversions for unused
    // ones.
    if (!ContainsIgnoringCase(text, placeholder)) continue;
    text = ReplaceAllIgnoringCase(text, placeholder,
                                  PlaceholderValue(placeholder, file, output_extension));
  }
  return text;
}

std::string BuildOutputFileName(std::string_view mask, const FileContext& file,
                                std::string_view output_extension) {
  // Lowercasing also changes the mask's literal text, so "Scan_%N%" becomes "scan_" followed by
  // the counter. An empty mask falls back to name.extension.
  std::string lowered = ToLowerUnicode(mask);
  if (lowered.empty()) lowered = "%filename%.%ext%";
  return ExpandPlaceholders(std::move(lowered), file, output_extension);
}

std::string BuildOutputPath(std::string_view output_folder, bool keep_subfolders,
                            std::string_view mask, const FileContext& file,
                            std::string_view output_extension) {
  std::string path(output_folder);
  // The parts are joined with no separator added, so `output_folder` and `sub_path` must end in
  // one themselves.
  if (keep_subfolders) path += file.sub_path;
  return path + BuildOutputFileName(mask, file, output_extension);
}

}  // namespace tavrosine

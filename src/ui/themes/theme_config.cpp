/*
 * Reads single values from theme.cfg text and turns them into archive entry names and pixel sizes.
 * ThemeConfigValue finds the section header, then the key at the start of a CR LF line within that
 * section, and returns the text between that line's first and second "=". ThemePictureEntry and
 * IconSize then turn such values into what the loader reads.
 */
#include "ui/themes/theme_config.h"

#include <algorithm>
#include <array>

namespace tavrosine {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Byte-wise and ASCII-only: theme.cfg is read as 8-bit text with no encoding of its own.
size_t FindIgnoringCase(std::string_view text, std::string_view wanted, size_t from) {
  // A start past the end finds nothing; an empty `wanted` is found at `from` itself, even at the
  // very end.
  if (from > text.size()) return std::string_view::npos;
  const auto found =
      std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), wanted.begin(),
                  wanted.end(), [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
  return found == text.end() && !wanted.empty() ? std::string_view::npos
                                                : static_cast<size_t>(found - text.begin());
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // Text made only of blanks returns empty here, before find_last_not_of could give npos.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::string ThemeConfigValue(std::string_view config_text, std::string_view section,
                             std::string_view key) {
  const std::string header = "[" + std::string(section) + "]";
  const size_t header_at = FindIgnoringCase(config_text, header, 0);
  if (header_at == std::string_view::npos) return {};
  const size_t body = header_at + header.size();
  // The section runs to the next "[" after its header, or to the end of the text.
  const size_t section_end = std::min(config_text.find('[', body), config_text.size());

  // A line is found by its line break and the key right after it, so "New" also finds a
  // "NewFolder=" line when that comes first; theme files list every key once, in any order.
  const std::string line_start = std::string(kLineEnd) + std::string(key);
  const size_t line_at = FindIgnoringCase(config_text, line_start, body);
  if (line_at == std::string_view::npos || line_at >= section_end) return {};
  // The search starts past the line's own leading CR LF, so it finds the break that ends this
  // line; the last line runs to the end of the text.
  const size_t line_end = config_text.find(kLineEnd, line_at + kLineEnd.size());
  const std::string_view line = config_text.substr(
      line_at, line_end == std::string_view::npos ? std::string_view::npos : line_end - line_at);

  const size_t first_equals = line.find('=');
  if (first_equals == std::string_view::npos) return {};
  // The value stops at a second "=": "Open= a.png =x" gives "a.png".
  const size_t second_equals = line.find('=', first_equals + 1);
  const std::string_view value = line.substr(
      first_equals + 1, second_equals == std::string_view::npos ? std::string_view::npos
                                                                : second_equals - first_equals - 1);
  return std::string(Trimmed(value));
}

std::string ThemePictureEntry(std::string_view value, int size) {
  // Any ".png", in any case, marks a full entry name: "Open.PNG" stays as it is, while "open" at
  // 24 gives "open_24.png".
  if (FindIgnoringCase(value, ".png", 0) != std::string_view::npos) return std::string(value);
  return std::string(value) + "_" + std::to_string(size) + ".png";
}

int IconSize(int ui_size) {
  constexpr std::array<int, 5> kPixels = {16, 24, 32, 48, 64};
  // Code 2 gives 32; negative or larger codes give 16.
  return ui_size >= 0 && ui_size < static_cast<int>(kPixels.size()) ? kPixels[ui_size] : 16;
}

}  // namespace tavrosine

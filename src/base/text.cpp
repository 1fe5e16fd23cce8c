/*
 * Byte-level text helpers for options and profiles: ASCII case changes, trimming, replacing,
 * lenient number parsing, zero padding and control escapes. Case-blind matching searches an
 * upper-case copy of the same length, so positions found in the copy apply to the original text.
 * Bytes 0x80 and above never change case, so UTF-8 sequences pass through intact.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavrosine {
namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The result views `text` and is valid only while that text lives; text made only of blanks gives
// an empty view.
std::string_view TrimWhere(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is at least every base in use, so any other character ends the digits.
  return 99;
}

// Replaces in `text` the spans where `needle` occurs in `haystack`, a same-length view
// of the text (the text itself, or its upper-case copy for case-blind matching).
std::string ReplaceMatches(std::string_view text, std::string_view haystack,
                           std::string_view needle, std::string_view to) {
  // An empty needle would match at the same place forever, because start would never move, so the
  // text comes back unchanged.
  if (needle.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  for (size_t at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, start)) {
    out.append(text.substr(start, at - start));
    out.append(to);
    // The search resumes after the match, so matches never overlap: replacing "aa" in "aaa" by "b"
    // gives "ba".
    start = at + needle.size();
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
  return out;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
  return out;
}

std::string_view TrimSpaces(std::string_view text) { return TrimWhere(text, " "); }
std::string_view TrimBlanks(std::string_view text) { return TrimWhere(text, " \t"); }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToUpperAscii(a) == ToUpperAscii(b);
}

std::string ReplaceAllIgnoringCase(std::string_view text, std::string_view from,
                                   std::string_view to) {
  const std::string upper_text = ToUpperAscii(text);
  return ReplaceMatches(text, upper_text, ToUpperAscii(from), to);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return ReplaceMatches(text, text, from, to);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return ToUpperAscii(text).find(ToUpperAscii(part)) != std::string::npos;
}

int64_t ParseLenientInteger(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  // A sign counts only directly after the blanks; a blank between the sign and the digits ends the
  // number and gives 0.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  // Example: "-$1F" takes the sign, switches to base 16 at "$", computes 1×16 + 15 = 31 and
  // returns −31.
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) break;
    // value × base + digit overflows exactly when value > (max − digit) / base, so the value stops
    // at the maximum instead. A negative overflow therefore ends at −max, not at the lowest
    // int64_t.
    value = value > (kMax - digit) / base ? kMax : value * base + digit;
  }
  return negative ? -value : value;
}

int ParseLenientInt32(std::string_view text) {
  const int64_t value = ParseLenientInteger(text);
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double ParseLenientReal(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars takes a "-" but not a "+", so a leading plus is dropped here; it never
  // consults the locale.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text beyond the double range, or text that reads as infinity or NaN, also gives 0.
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

std::string ZeroPadded(int64_t value, int width) {
  std::string digits = std::to_string(value);
  // Example: 7 at width 3 becomes "007"; a width at or below the digit count changes nothing.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string EscapeControls(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  const auto escape = [&](std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // UTF-8 writes the C1 controls U+0080..U+009F as 0xC2 followed by 0x80..0x9F. Both bytes are
    // escaped; 0xC2 followed by anything else is copied.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) {
      escape(out, byte);
      escape(out, static_cast<unsigned char>(text[++i]));
    } else if (byte < 0x20 || byte == 0x7F) {
      escape(out, byte);
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace tavrosine

/*
 * Changes the case of UTF-8 text one decoded character at a time. Each valid character goes
 * through the multi-character mapping first and through the one-to-one mapping only when that is
 * empty, and is then written back as UTF-8. Invalid bytes are copied one by one, so the scan
 * always moves forward and malformed names keep their bytes.
 */
#include "base/text_case.h"

#include "base/special_casing.h"
#include "platform/unicode_case.h"

namespace tavrosine {
namespace {

enum class Case { kUpper, kLower };

// One decoded character, or an invalid byte (`valid` false) to copy as it is.
struct Decoded {
  char32_t code = 0;
  // The defaults, which `return {}` yields, mean one invalid byte: the caller copies it and moves
  // on by one.
  size_t length = 1;
  bool valid = false;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
Decoded DecodeAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  // Lead bytes 0xC0, 0xC1 and 0xF5 and above can only start overlong or out-of-range forms, and
  // lone continuation bytes start nothing, so all of them take the invalid branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, minimum = 0x10000;
  } else {
    return {};
  }
  // A sequence cut short by the end of the text is invalid and is never read past the end.
  if (text.size() - at < length) return {};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return {};
    // Example: E2 82 AC keeps 0x2 from the lead, then builds 0x82, then 0x20AC, which is at least
    // 0x800 and so valid.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below its minimum of 0x800, and is rejected as overlong.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length, true};
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendCased(std::string& out, char32_t code, Case to) {
  const std::u32string_view full = to == Case::kUpper ? FullUpperCase(code) : FullLowerCase(code);
  if (!full.empty()) {
    for (const char32_t part : full) AppendUtf8(out, part);
    return;
  }
  AppendUtf8(out, to == Case::kUpper ? SimpleUpperCase(code) : SimpleLowerCase(code));
}

std::string ChangeCase(std::string_view text, Case to) {
  std::string out;
  // This is only a first guess, since full mappings can make the output longer or shorter than the
  // input.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (decoded.valid) {
      AppendCased(out, decoded.code, to);
    } else {
      out += text[at];
    }
    at += decoded.length;
  }
  return out;
}

}  // namespace

std::string ToUpperUnicode(std::string_view text) { return ChangeCase(text, Case::kUpper); }

std::string ToLowerUnicode(std::string_view text) { return ChangeCase(text, Case::kLower); }

std::string ToTitleUnicode(std::string_view text) {
  // Lower case first, then the first character of that: a capital that lowers to several
  // characters (İ) is taken apart before its first part is raised.
  const std::string lower = ToLowerUnicode(text);
  if (lower.empty()) return lower;
  const Decoded first = DecodeAt(lower, 0);
  // An invalid first byte has length 1, and ChangeCase copies it unchanged.
  std::string out = ChangeCase(std::string_view(lower).substr(0, first.length), Case::kUpper);
  out.append(lower, first.length);
  return out;
}

}  // namespace tavrosine

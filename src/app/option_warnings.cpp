/*
 * Composes the one-line warnings a console run prints for parameters it ignores or reads
 * differently from how they were written. For unknown options, NearestWord supplies a hint: first
 * the one known word that the typed core begins, and otherwise the closest word within a
 * length-dependent number of edits. ValueWarning checks a value against its setting row's kind: a
 * switch given a value, integers and dates read by a sign-and-base number rule, reals, and
 * keywords of the row's category. It then names the value in effect, taken from the settings after
 * storing.
 */
#include "app/option_warnings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "base/keywords.h"
#include "base/text.h"

namespace tavrosine {
namespace {

// Edits (insert, delete, replace, swap two neighbours) from one word to the other.
size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i characters of a and the first j of b. The table
  // has (|a|+1)·(|b|+1) entries.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap of two neighbours counts as one edit, so "widht" is one away from "width" rather
      // than two.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// A word without its leading dashes and without anything from "=" on.
std::string Core(std::string_view word) {
  word = word.substr(0, word.find('='));
  while (!word.empty() && word.front() == '-') word.remove_prefix(1);
  return ToLowerAscii(word);
}

// How many characters the number rule reads from the text; 0 when it finds no digit.
size_t NumberRuleLength(std::string_view text) {
  // The returned length counts from the start of text, leading blanks included, so callers compare
  // it with the whole value's size. Trailing blanks stop the digits and therefore count as
  // characters after the number.
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  int base = 10;
  // A "$" prefix reads hexadecimal and "%" binary: " $1Fz" reads through "1F" and returns 4, while
  // "%102" stops at "2" and returns 3.
  if (i < text.size() && (text[i] == '$' || text[i] == '%')) base = text[i++] == '$' ? 16 : 2;
  const size_t digits = i;
  for (; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
    if (digit >= base) break;
  }
  // A sign or prefix with no digit after it, such as "-" or "$", gives 0.
  return i > digits ? i : 0;
}

bool ReadsAsReal(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars rejects a leading plus, so one is dropped first. The whole trimmed text must
  // then be consumed, and infinities, NaN and out-of-range values are refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         std::isfinite(value);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::optional<std::string> NearestWord(std::string_view word, std::span<const std::string> words) {
  const std::string core = Core(word);
  if (core.size() < 2) return std::nullopt;
  // The start of exactly one word.
  const std::string* prefixed = nullptr;
  int prefix_count = 0;
  for (const std::string& candidate : words) {
    // The prefix rule needs at least three characters. When two or more candidates share the
    // prefix, it gives way to the distance search below.
    if (core.size() >= 3 && Core(candidate).starts_with(core)) {
      prefixed = &candidate;
      ++prefix_count;
    }
  }
  if (prefix_count == 1) return *prefixed;
  // A typo or two away, fewer for short words.
  const size_t allowed = core.size() <= 5 ? 1 : core.size() <= 11 ? 2 : 3;
  const std::string* best = nullptr;
  size_t best_distance = allowed + 1;
  for (const std::string& candidate : words) {
    // Words whose lengths differ by more than the edits allowed are further apart than that;
    // skipping them also keeps a parameter of a million characters from costing minutes.
    const std::string other = Core(candidate);
    const size_t longer = std::max(core.size(), other.size());
    if (longer - std::min(core.size(), other.size()) > allowed) continue;
    const size_t distance = EditDistance(core, other);
    // The comparison is strict, so on a tie the earlier candidate in `words` is kept. The
    // candidate is returned as given, dashes included.
    if (distance < best_distance) {
      best = &candidate;
      best_distance = distance;
    }
  }
  return best != nullptr ? std::optional<std::string>(*best) : std::nullopt;
}

std::string UnknownOptionWarning(std::string_view parameter, std::span<const std::string> known) {
  std::string text = "Warning: " + std::string(parameter) + ": unknown option, ignored";
  // One letter after one dash is every short option's neighbour: only longer names get a hint.
  const bool short_form = !StartsWith(parameter, "--") && Core(parameter).size() <= 1;
  std::vector<std::string> long_options;
  for (const std::string& option : known) {
    if (StartsWith(option, "--")) long_options.push_back(option);
  }
  if (!short_form) {
    if (const auto nearest = NearestWord(parameter, long_options)) {
      text += "; did you mean " + *nearest + "?";
    }
  }
  return text;
}

std::optional<std::string> ValueWarning(std::string_view parameter, const SettingRow& row,
                                        std::string_view value, bool has_value,
                                        const ConversionSettings& applied) {
  const std::string head = "Warning: " + std::string(parameter) + ": ";
  const std::string used = SettingText(applied, row, SettingTextStyle::kListing);
  switch (row.kind) {
    case ValueKind::kFlag:
      if (!has_value) return std::nullopt;
      return head + "a switch takes no value, " + Quoted(value) + " is ignored";
    case ValueKind::kInt:
    case ValueKind::kDate: {
      const size_t length = NumberRuleLength(value);
      if (length == 0) return head + Quoted(value) + " is not a whole number; " + used + " is used";
      if (length < value.size()) {
        return head + Quoted(value) + " has " + Quoted(value.substr(length)) +
               " after the number; " + used + " is used";
      }
      // Dates pass once the number rule reads them whole. Only integers are range-checked, against
      // int, after a 64-bit read.
      if (row.kind == ValueKind::kInt) {
        const int64_t read = ParseLenientInteger(value);
        if (read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max()) {
          return head + Quoted(value) + " is out of range; " + used + " is used";
        }
      }
      return std::nullopt;
    }
    case ValueKind::kReal:
      if (ReadsAsReal(value)) return std::nullopt;
      return head + Quoted(value) + " is not a number (write a decimal point: 2.2); " + used +
             " is used";
    case ValueKind::kKeyword: {
      const std::string upper = ToUpperAscii(TrimSpaces(value));
      std::vector<std::string> words;
      std::set<std::string> seen;
      for (const Keyword& keyword : KeywordsOf(row.category)) {
        if (keyword.word == upper) return std::nullopt;
        if (seen.insert(std::string(keyword.word)).second) {
          words.push_back(ToLowerAscii(keyword.word));
        }
      }
      std::string allowed;
      for (const std::string& word : words) allowed += (allowed.empty() ? "" : ", ") + word;
      std::string text =
          head + Quoted(value) + " is not one of " + allowed + "; " + used + " is used";
      // The hint runs NearestWord on the value itself: "lanczoz" among box, bilinear, bspline,
      // bicubic, catmullrom and lanczos suggests "lanczos".
      if (const auto nearest = NearestWord(value, words))
        text += " (did you mean " + *nearest + "?)";
      return text;
    }
    case ValueKind::kText:
    case ValueKind::kMask:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tavrosine

/*
 * Pins the lenient number readers and the small text helpers. The number readers take whatever
 * leading part parses and give 0 when nothing does. Reals read a dot as the decimal point whatever
 * the locale. Control bytes come out as visible escapes.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace tavrosine {
namespace {

TEST(LenientNumbers, ReadWhatFitsAndIgnoreTheRest) {
  struct Case {
    const char* text;
    int64_t expected;
  } cases[] = {{"95", 95},
               {"95%", 95},
               {"abc", 0},
               {"  -40", -40},
               {"+7", 7},
               {"$ff", 255},
               {"%101", 5},
               {"", 0},
               {"\t12x", 12},
               {"-", 0},
               {"99999999999999999999999", INT64_MAX}};
  // "$ff" reads as hexadecimal 255 and "%101" as binary 5. Leading blanks and a sign are accepted.
  // A value past the int64 range saturates to INT64_MAX.
  for (const Case& c : cases) EXPECT_EQ(ParseLenientInteger(c.text), c.expected) << c.text;
  // The 32-bit reader saturates the same way, at INT32_MAX.
  EXPECT_EQ(ParseLenientInt32("99999999999"), INT32_MAX);
}

TEST(LenientNumbers, RealsUseADotWhateverTheLocale) {
  // "2,2" gives 2.0 because the comma ends the number instead of acting as a decimal separator.
  EXPECT_DOUBLE_EQ(ParseLenientReal("2,2"), 2.0);
  EXPECT_DOUBLE_EQ(ParseLenientReal("1.25"), 1.25);
  EXPECT_DOUBLE_EQ(ParseLenientReal("1e-2"), 0.01);
  EXPECT_DOUBLE_EQ(ParseLenientReal("abc"), 0.0);
  EXPECT_DOUBLE_EQ(ParseLenientReal(" +3.5"), 3.5);
}

TEST(TextHelpers, PaddingNeverCutsLongNumbers) {
  EXPECT_EQ(ZeroPadded(7, 5), "00007");
  // A number already as long as the width, or longer, is returned whole.
  EXPECT_EQ(ZeroPadded(99999, 5), "99999");
  EXPECT_EQ(ZeroPadded(123456, 5), "123456");
}

TEST(TextHelpers, ReplaceIgnoresCase) {
  EXPECT_EQ(ReplaceAllIgnoringCase("a%N%b%n%", "%n%", "1"), "a1b1");
  // TrimSpaces removes spaces only, so the trailing tab stays; TrimBlanks removes the tab too.
  EXPECT_EQ(TrimSpaces("  x \t "), "x \t");
  EXPECT_EQ(TrimBlanks("  x \t "), "x");
}

TEST(TextHelpers, ControlCharactersBecomeEscapes) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"plain r\xC3\xA9my.dds", "plain r\xC3\xA9my.dds"},  // UTF-8 letters stay
      {"a\x1b[31mred.dds", "a\\x1b[31mred.dds"},           // a colour change
      {"tab\there\rcr", "tab\\x09here\\x0dcr"},
      {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
      {"csi\xC2\x9B"
       "2J",
       "csi\\xc2\\x9b2J"},     // C1 control introducer, as UTF-8 writes it
      {"cut\xC2", "cut\xC2"},  // an odd last byte is no control
  };
  // Bytes below 0x20, 0x7f and a complete two-byte UTF-8 C1 control become \xNN with lowercase
  // hex. A lone lead byte at the end is left as it is.
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace tavrosine

#include "base/text_case.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

namespace tavrosine {
namespace {

TEST(TextCase, FullMappingsAndNamesAsWritten) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
    const char* title;
  } cases[] = {
      {"MiXed 9_x", "MIXED 9_X", "mixed 9_x", "Mixed 9_x"},
      {"straße", "STRASSE", "straße", "Straße"},
      {"ǆemal", "ǄEMAL", "ǆemal", "Ǆemal"},  // title case raises, it does not title-case
      {"İstanbul", "İSTANBUL", "i\u0307stanbul", "I\u0307stanbul"},
      {"ﬁle Ωμέγα", "FILE ΩΜΈΓΑ", "ﬁle ωμέγα", "FIle ωμέγα"},
      {"\U00010428\U00010400", "\U00010400\U00010400", "\U00010428\U00010428",
       "\U00010400\U00010428"},
      {"", "", "", ""},
      // Not UTF-8: a lone continuation byte, an overlong slash, a cut sequence.
      {"a\x80z", "A\x80Z", "a\x80z", "A\x80z"},
      {"\xC0\xAFx", "\xC0\xAFX", "\xC0\xAFx", "\xC0\xAFx"},
      {"b\xE2\x82", "B\xE2\x82", "b\xE2\x82", "B\xE2\x82"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUpperUnicode(c.text), c.upper) << c.text;
    EXPECT_EQ(ToLowerUnicode(c.text), c.lower) << c.text;
    EXPECT_EQ(ToTitleUnicode(c.text), c.title) << c.text;
  }
}

// Output names were cased by Qt before: every character must still come out the same.
TEST(TextCase, AgreesWithQtForEveryCharacter) {
  int differences = 0;
  for (char32_t c = 1; c <= 0x10FFFF && differences < 10; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c == 0xFEFF) continue;  // QString drops a byte order mark on the way in
    const QString text = QString::fromUcs4(&c, 1);
    const std::string utf8 = text.toStdString();
    const std::string qt_upper = text.toUpper().toStdString();
    const std::string qt_lower = text.toLower().toStdString();
    if (ToUpperUnicode(utf8) != qt_upper || ToLowerUnicode(utf8) != qt_lower) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
      ++differences;
    }
  }
}

}  // namespace
}  // namespace tavrosine

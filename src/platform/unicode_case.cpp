#include "platform/unicode_case.h"

#include <locale.h>
#include <wctype.h>

namespace tavrosine {
namespace {

// C.UTF-8 carries the case pairs of the Unicode character data and nothing tied to a
// language (no Turkish dotless i), which is what file names want. It is opened on first use,
// so runs whose names are plain ASCII never read it.
class UnicodeLocale {
 public:
  UnicodeLocale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {}
  ~UnicodeLocale() {
    if (locale_ != locale_t{}) freelocale(locale_);
  }
  UnicodeLocale(const UnicodeLocale&) = delete;
  UnicodeLocale& operator=(const UnicodeLocale&) = delete;

  locale_t get() const { return locale_; }

 private:
  locale_t locale_;
};

locale_t Locale() {
  static const UnicodeLocale locale;
  return locale.get();
}

}  // namespace

char32_t SimpleUpperCase(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
  const locale_t locale = Locale();
  if (locale == locale_t{}) return c;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
}

char32_t SimpleLowerCase(char32_t c) {
  if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
  const locale_t locale = Locale();
  if (locale == locale_t{}) return c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

}  // namespace tavrosine

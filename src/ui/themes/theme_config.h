#pragma once

#include <string>
#include <string_view>

namespace tavrosine {

// The value of `key` in section `section` of a theme.cfg text (8-bit text, CR LF lines),
// trimmed of blanks; "" when the section or the key is missing. Sections and keys are found
// without regard to letter case, and a key also matches the start of a longer key.
std::string ThemeConfigValue(std::string_view config_text, std::string_view section,
                             std::string_view key);

// The archive entry that holds a picture whose theme.cfg value is `value`, at `size` pixels:
// the value itself when it names a .png file, otherwise value + "_" + size + ".png".
std::string ThemePictureEntry(std::string_view value, int size);

// Pixels of the toolbar pictures for a "UI Size" code: 16, 24, 32, 48 or 64.
int IconSize(int ui_size);

}  // namespace tavrosine

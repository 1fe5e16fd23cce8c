#pragma once

#include <string>
#include <string_view>

namespace tavrosine {

// Case changes of UTF-8 text by Unicode's full, language-neutral mappings (straße → STRASSE),
// for names built from file names. Bytes that are not valid UTF-8 are kept as they are: they
// are still part of the file's name.
std::string ToUpperUnicode(std::string_view text);
std::string ToLowerUnicode(std::string_view text);
// First character upper case, the rest lower case (my PHOTO → My photo).
std::string ToTitleUnicode(std::string_view text);

}  // namespace tavrosine

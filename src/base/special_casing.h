#pragma once

#include <string_view>

namespace tavrosine {

// What a character turns into when its case changes to more than one character (ß → SS,
// ﬁ → FI, İ → i + combining dot); empty for every character whose mapping is one-to-one.
std::u32string_view FullUpperCase(char32_t c);
std::u32string_view FullLowerCase(char32_t c);

}  // namespace tavrosine

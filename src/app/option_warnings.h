#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/conversion_settings.h"
#include "settings/settings_table.h"

namespace tavrosine {

// Warnings name what a console run ignores or reads otherwise than written. Each is one line
// beginning "Warning: " and quoting the parameter as written; they never change what the
// run does.

// An option nobody knows, with the nearest known option when one is close to it (a typo, or
// the start of exactly one option). `known` are long and short options in lower case.
std::string UnknownOptionWarning(std::string_view parameter, std::span<const std::string> known);

// A value the option does not read as written: a number with characters after it, a text
// that is no number, a word outside the option's keywords, a value given to a switch. Says
// what is used instead, from `applied` (the settings once the value was stored). None when
// the value reads exactly as written.
std::optional<std::string> ValueWarning(std::string_view parameter, const SettingRow& row,
                                        std::string_view value, bool has_value,
                                        const ConversionSettings& applied);

// The known word nearest to `word` (compared without case): one that `word` begins exactly
// one of, or one a typo or two away; none when nothing is that close.
std::optional<std::string> NearestWord(std::string_view word, std::span<const std::string> words);

}  // namespace tavrosine

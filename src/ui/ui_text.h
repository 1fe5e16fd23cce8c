#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "base/messages.h"

namespace tavrosine {

inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

// A built-in text by group and key, with %s1% and %s2% filled in.
inline QString UiText(std::string_view group, std::string_view key, std::string_view s1 = {},
                      std::string_view s2 = {}) {
  return ToQt(FillPlaceholders(LookUpText(group, key), s1, s2));
}

}  // namespace tavrosine

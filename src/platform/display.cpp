/*
 * A value counts only when it is non-empty, so a variable set to "" does not enable windows.
 */
#include "platform/display.h"

#include <cstdlib>

namespace tavrosine {

bool CanShowWindows() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace tavrosine

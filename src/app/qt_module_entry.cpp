// The Qt module's exported entry. Only this file sees both the module's contents and the
// executable's expectations; everything else in the module is hidden.

#include "drawing/qt_drawing_backend.h"
#include "engine/qt_module.h"
#ifdef TAVROSINE_WITH_DESKTOP
#include "ui/desktop_front_end.h"
#endif

extern "C" __attribute__((visibility("default"))) const tavrosine::QtModule*
TavrosineQtModule() noexcept {
#ifdef TAVROSINE_WITH_DESKTOP
  static const tavrosine::QtModule module{
      tavrosine::kQtModuleVersion, &tavrosine::QtDrawingBackend(), tavrosine::RunDesktopFrontEnd,
      tavrosine::RunScreenshotMode, tavrosine::RunUninstallMode};
#else
  static const tavrosine::QtModule module{tavrosine::kQtModuleVersion,
                                          &tavrosine::QtDrawingBackend()};
#endif
  return &module;
}

// The Qt module's exported entry. Only this file sees both the module's contents and the
// executable's expectations; everything else in the module is hidden.

#include "drawing/qt_drawing_backend.h"
#include "engine/qt_module.h"

extern "C" __attribute__((visibility("default"))) const tavrosine::QtModule*
TavrosineQtModule() noexcept {
  static const tavrosine::QtModule module{tavrosine::kQtModuleVersion,
                                          &tavrosine::QtDrawingBackend()};
  return &module;
}

#pragma once

#include <string>
#include <vector>

#include "engine/steps/drawing_backend.h"

namespace tavrosine {

// Everything that needs Qt is built into one module, lib/tavrosine/tavrosine_qt.so next to the
// executable's bin/ folder, and loaded only by runs that use it: a console run that draws
// nothing never loads Qt. This is what the module hands over. A new entry point (the desktop
// front end) is a new member here, filled in by the module's entry function, with
// kQtModuleVersion raised so that a module left over from another build is refused.
inline constexpr int kQtModuleVersion = 2;

struct QtModule {
  int version = kQtModuleVersion;
  const DrawingBackend* drawing = nullptr;
  // The desktop front end's run modes; null in a program built without it.
  int (*run_desktop)(int& argc, char** argv, const std::vector<std::string>& paths) = nullptr;
  int (*run_screenshots)(int& argc, char** argv, const std::string& folder) = nullptr;
  int (*run_uninstall)(int& argc, char** argv) = nullptr;
};

inline constexpr char kQtModuleFile[] = "tavrosine_qt.so";
inline constexpr char kQtModuleEntryName[] = "TavrosineQtModule";

// The module's one exported function.
extern "C" const QtModule* TavrosineQtModule() noexcept;
using QtModuleEntry = decltype(&TavrosineQtModule);

// Where the executable looks for the module: ../lib/tavrosine/ from its own folder, so the
// build tree and an installed tree work alike.
std::string QtModulePath();

// Loads the module the first time; later calls give the same answer. Null when it cannot be
// loaded, with the reason in `error`. Main thread only.
const QtModule* LoadQtModule(std::string& error);

// Makes sure a drawing backend is installed, taking the module's when none is (programs
// that link the drawing code install it themselves). Main thread only, before any conversion
// thread starts. Empty on success, otherwise the text of the console's error line.
std::string MakeDrawingAvailable();

}  // namespace tavrosine

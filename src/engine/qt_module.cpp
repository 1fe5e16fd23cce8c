/*
 * Loads the Qt module once and installs its drawing backend. Load resolves the module's entry
 * function, calls it, and rejects a module whose version differs from this program's. LoadQtModule
 * keeps that outcome, success or failure, in a function-local static, so later calls get the same
 * module and error without retrying.
 */
#include "engine/qt_module.h"

#include "platform/dynamic_module.h"
#include "platform/paths.h"

namespace tavrosine {
namespace {

struct ModuleLoad {
  const QtModule* module = nullptr;
  std::string error;
};

ModuleLoad Load() {
  ModuleLoad load;
  void* function = LoadModuleFunction(QtModulePath(), kQtModuleEntryName, load.error);
  if (function == nullptr) return load;
  const QtModule* module = reinterpret_cast<QtModuleEntry>(function)();
  // A null table or a different version means the module was built for another build of the
  // program.
  if (module == nullptr || module->version != kQtModuleVersion) {
    load.error = QtModulePath() + " belongs to another build of the program";
    return load;
  }
  load.module = module;
  return load;
}

}  // namespace

// The module is looked up relative to the program's own folder.
std::string QtModulePath() { return ProgramFolder() + "../lib/tavrosine/" + kQtModuleFile; }

const QtModule* LoadQtModule(std::string& error) {
  static const ModuleLoad load = Load();
  error = load.error;
  return load.module;
}

std::string MakeDrawingAvailable() {
  // With a backend already installed, nothing is loaded.
  if (InstalledDrawingBackend() != nullptr) return {};
  std::string error;
  const QtModule* module = LoadQtModule(error);
  if (module == nullptr) return "Unable to load the drawing module (" + error + ")";
  InstallDrawingBackend(module->drawing);
  return {};
}

}  // namespace tavrosine

#include "platform/dynamic_module.h"

#include <dlfcn.h>

namespace tavrosine {
namespace {

std::string LastLoaderError() {
  const char* message = dlerror();
  return message != nullptr ? message : "unknown loader error";
}

}  // namespace

void* LoadModuleFunction(const std::string& path, const char* name, std::string& error) {
  // RTLD_LOCAL keeps the module's own symbols (Qt's among them) out of the lookups of
  // everything loaded later; RTLD_NOW reports a missing symbol here rather than mid-run.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    error = LastLoaderError();
    return nullptr;
  }
  void* function = dlsym(module, name);
  if (function == nullptr) error = LastLoaderError();
  return function;
}

}  // namespace tavrosine

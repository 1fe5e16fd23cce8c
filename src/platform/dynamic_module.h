#pragma once

#include <string>

namespace tavrosine {

// Loads the shared module at `path`, resolving all of its symbols now, and returns the
// address of its function `name`. The module stays loaded for the rest of the process: what
// it sets up (Qt's application object, its threads and exit handlers) must not lose its code.
// Null when either step fails, with the loader's reason in `error`.
void* LoadModuleFunction(const std::string& path, const char* name, std::string& error);

}  // namespace tavrosine

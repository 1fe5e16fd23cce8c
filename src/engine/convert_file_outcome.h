#pragma once

#include <string>

#include "engine/texture_facts.h"

namespace tavrosine {

// How a file of a batch ended. Apart from convert_file.h so that front ends can follow a
// batch without the image library's header.
enum class FileStatus { kFailed, kConverted, kSkipped };

}  // namespace tavrosine

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrosine {

// The largest image any step may produce. Bigger results (a stray WIDTH of 1000000 percent,
// a long thin texture turned by 45 degrees) would ask for many gigabytes; such a step fails
// the file like a refused allocation.
inline constexpr int64_t kMaxImageSide = 65535;
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 28;

bool FitsImageLimits(int64_t width, int64_t height);

// "" when a W × H image fits the limits; otherwise the reason, after `subject`
// ("the resized image would be" 70000×10 pixels, more than …).
std::string ImageSizeProblem(std::string_view subject, int64_t width, int64_t height);

}  // namespace tavrosine

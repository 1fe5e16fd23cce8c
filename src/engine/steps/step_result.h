#pragma once

#include <string>
#include <utility>

#include "engine/bitmap.h"

namespace tavrosine {

// What a pipeline step hands on: the image that continues, or the reason it could not make
// one. A step that leaves the image alone returns it as it came (null stays null, with no
// reason: the step had nothing to work on).
struct StepResult {
  StepResult(Bitmap continuing) : image(std::move(continuing)) {}  // NOLINT: the usual case

  static StepResult Failed(std::string why) {
    StepResult result(nullptr);
    result.failure = std::move(why);
    return result;
  }

  // Adopts what a FreeImage call returned; null means it failed for `why`.
  static StepResult Produced(FIBITMAP* raw, std::string_view why) {
    if (raw != nullptr) return StepResult(AdoptBitmap(raw));
    return Failed(std::string(why));
  }

  bool ok() const { return failure.empty(); }

  Bitmap image;
  std::string failure;  // empty unless the step failed
};

// The image converted by FreeImage to 24-bit colour, the depth most steps work in.
inline StepResult ConvertTo24Bits(const Bitmap& image) {
  return StepResult::Produced(FreeImage_ConvertTo24Bits(image.get()),
                              "the image could not be converted to 24-bit colour");
}

}  // namespace tavrosine

#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace tavrosine::dds {

// How the linear values of HDR formats (BC6H, half and float components, shared-exponent
// and packed floats, HDR ASTC) become bytes. Each value is first scaled by 2^exposure; then
// either clamped to 0…1 (the values taken as they are stored) or tone mapped: the ACES
// filmic fit y = x(2.51x + 0.03) / (x(2.43x + 0.59) + 0.14), clamped to 0…1, then the sRGB
// transfer function, since a JPEG holds sRGB and the floats are linear.
class ToneCurve {
 public:
  ToneCurve();  // clamp, no exposure
  ToneCurve(float exposure_stops, bool tonemap);

  uint8_t operator()(float linear) const;
  // The same for a half float, from a table of every half.
  uint8_t FromHalf(uint16_t half) const { return (*halves_)[half]; }

 private:
  float scale_ = 1.0f;
  bool tonemap_ = false;
  std::shared_ptr<const std::array<uint8_t, 65536>> halves_;
};

}  // namespace tavrosine::dds

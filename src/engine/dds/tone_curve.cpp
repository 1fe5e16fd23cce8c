/*
 * Turns linear HDR values into bytes: operator() scales by 2^exposure, then clamps or tone maps,
 * and each curve precomputes its result for all 65536 half-float bit patterns so FromHalf is a
 * lookup.
 */
#include "engine/dds/tone_curve.h"

#include <cmath>

#include "engine/dds/half_float.h"

namespace tavrosine::dds {
namespace {

float AcesFilmic(float x) { return x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f); }

float SrgbEncode(float linear) {
  return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

std::shared_ptr<const std::array<uint8_t, 65536>> TableOf(const ToneCurve& curve) {
  auto table = std::make_shared<std::array<uint8_t, 65536>>();
  for (uint32_t half = 0; half < table->size(); ++half) {
    (*table)[half] = curve(HalfToFloat(static_cast<uint16_t>(half)));
  }
  return table;
}

}  // namespace

ToneCurve::ToneCurve() {
  // Built once: every plain curve shares it.
  static const std::shared_ptr<const std::array<uint8_t, 65536>> kClamp = TableOf(*this);
  halves_ = kClamp;
}

ToneCurve::ToneCurve(float exposure_stops, bool tonemap)
    : scale_(std::exp2(exposure_stops)), tonemap_(tonemap) {
  // A scale of exactly 1 without tone mapping borrows the shared clamp table instead of building
  // its own.
  halves_ = scale_ == 1.0f && !tonemap_ ? ToneCurve().halves_ : TableOf(*this);
}

uint8_t ToneCurve::operator()(float linear) const {
  const float scaled = linear * scale_;
  if (!tonemap_) return UnitToByte(scaled);
  if (!(scaled > 0.0f)) return 0;  // negatives and NaN
  if (std::isinf(scaled)) return 255;
  const float mapped = AcesFilmic(scaled);
  // The fit tends to 2.51/2.43 ≈ 1.03 for large x, hence the clamp; x = 1 gives 2.54/3.16 ≈ 0.80
  // before sRGB encoding.
  return UnitToByte(SrgbEncode(mapped >= 1.0f ? 1.0f : mapped));
}

}  // namespace tavrosine::dds

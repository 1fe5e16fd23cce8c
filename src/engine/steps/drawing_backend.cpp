/*
 * Keeps the installed drawing backend in an atomic pointer, set on the main thread and read by
 * conversion threads; each helper treats null as nothing to draw with.
 */
#include "engine/steps/drawing_backend.h"

#include <atomic>

namespace tavrosine {
namespace {

// Installed on the main thread and read by the conversion threads.
std::atomic<const DrawingBackend*> installed_backend{nullptr};

}  // namespace

void InstallDrawingBackend(const DrawingBackend* backend) { installed_backend.store(backend); }

const DrawingBackend* InstalledDrawingBackend() { return installed_backend.load(); }

bool PrepareDrawing() {
  const DrawingBackend* backend = InstalledDrawingBackend();
  return backend != nullptr && backend->prepare();
}

std::string PictureWatermarkProblem(const ConversionSettings& settings) {
  const DrawingBackend* backend = InstalledDrawingBackend();
  // With no backend nothing can be checked, so the empty string comes back as if acceptable.
  return backend == nullptr ? std::string() : backend->picture_watermark_problem(settings);
}

}  // namespace tavrosine

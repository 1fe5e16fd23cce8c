#include "drawing/offscreen_gui.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <mutex>

namespace tavrosine {
namespace {

void QuietQtMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  // Qt comments on the environment (no runtime folder, no display, font fallbacks); a console
  // batch prints only its own lines. A fatal message still explains the abort that follows.
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// QGuiApplication keeps argc by reference and argv for its whole life. The holder is a static
// of PrepareOffscreenGui's, so the application is torn down at exit and takes the font
// configuration's data with it.
struct OffscreenApplication {
  int argc = 3;
  char program[10] = "tavrosine";
  char platform_option[10] = "-platform";
  char platform[10] = "offscreen";
  char* argv[4] = {program, platform_option, platform, nullptr};
  std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
};

void CreateOffscreenApplication() { static OffscreenApplication offscreen; }

}  // namespace

bool PrepareOffscreenGui() {
  static std::once_flag once;
  std::call_once(once, [] {
    qInstallMessageHandler(QuietQtMessage);
    if (QCoreApplication::instance() == nullptr) CreateOffscreenApplication();
  });
  return OffscreenGuiReady();
}

bool OffscreenGuiReady() { return qGuiApp != nullptr; }

}  // namespace tavrosine

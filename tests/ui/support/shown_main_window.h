#pragma once

#include <QTest>
#include <functional>
#include <memory>

#include "support/scripted_prompts.h"
#include "ui/main_window.h"

namespace tavrosine::testing {

// A started main window over its own session and scripted prompts, settings at their
// desktop defaults; `tweak` changes the session before the start.
struct ShownMainWindow {
  ScriptedPrompts prompts;
  DesktopSession session;
  std::unique_ptr<MainWindow> window;
  bool active = false;

  explicit ShownMainWindow(const std::function<void(DesktopSession&)>& tweak = {}) {
    session.prompts = &prompts;
    ResetSettingsToDefaults(session.settings, false);
    if (tweak) tweak(session);
    window = std::make_unique<MainWindow>(session);
    window->Start();
    window->activateWindow();
    active = QTest::qWaitForWindowActive(window.get());
  }
};

}  // namespace tavrosine::testing

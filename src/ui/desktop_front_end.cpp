/*
 * Starts the program in its normal or uninstall mode. A normal start takes a per-user instance
 * lock named after the title. A start that fails to get the lock sends its absolute paths over a
 * local socket to the running program and returns 0. The start holding the lock builds the Qt
 * application, loads settings and themes into a DesktopSession, opens the main window, listens on
 * the socket, and saves the settings once the event loop ends.
 */
#include "ui/desktop_front_end.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "base/messages.h"
#include "platform/display.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "settings/settings_file.h"
#include "ui/absolute_paths.h"
#include "ui/application_identity.h"
#include "ui/desktop_session.h"
#include "ui/instance_channel.h"
#include "ui/main_window.h"
#include "ui/quit_on_signal.h"
#include "ui/themes/theme_loader.h"
#include "ui/ui_text.h"
#include "ui/uninstall_window.h"
#include "ui/user_prompts.h"
#include "ui/window_geometry.h"

namespace tavrosine {

int RunDesktopFrontEnd(int& argc, char** argv, const std::vector<std::string>& paths) {
  const std::string title = TitleText();
  InstanceLock lock(title);
  const QString channel_path = ToQt(PerUserRuntimePath(title) + ".socket");
  // Relative paths name files in the folder this start was made in, which the window
  // already open knows nothing of.
  const std::string start_folder = CurrentFolder();
  const QStringList start_paths = AbsolutePaths(paths, start_folder);
  if (!lock.acquired()) {
    // An empty path list is not sent, so a bare second start just ends.
    if (!start_paths.isEmpty()) InstanceChannel::Send(channel_path, start_paths);
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setOrganizationName("Quorvane");
  QApplication::setApplicationName("tavrosine");
  QApplication::setApplicationDisplayName(ToQt(title));
  SetApplicationIdentity();

  DialogPrompts prompts;
  DesktopSession session;
  session.prompts = &prompts;
  session.settings.settings_file_path = SettingsFilePath();
  // When the settings file cannot be loaded, the window is placed at its default spot on the
  // primary screen.
  if (!LoadSettingsFile(session.settings.settings_file_path, session.settings)) {
    PlaceWindowAtDefaultOnPrimaryScreen(session.settings);
  }
  MakeOutputFoldersAbsolute(session.settings, start_folder);
  session.themes = ScanThemes(ThemeFolders());
  LoadTheme(session.themes, session.settings, session.pictures,
            {.buttons = true, .menu_icons = true, .toolbar_icons = true});

  MainWindow window(session);
  const QuitOnSignal quit_on_signal(&window);
  window.Start();
  InstanceChannel channel([&window](const QStringList& handed) {
    window.raise();
    window.activateWindow();
    window.AddHandedPaths(handed);
  });
  channel.Listen(channel_path);
  if (!start_paths.isEmpty()) {
    // A zero-delay timer adds the paths once the event loop runs, after the window is up. The
    // reference capture holds because start_paths lives in this frame until app.exec returns.
    QTimer::singleShot(0, &window,
                       [&window, &start_paths] { window.AddDroppedPaths(start_paths); });
  }
  app.exec();

  // With the history option off, the remembered output folders are dropped before saving.
  if (!session.settings.out_folders_history) session.settings.recent_out_folders.clear();
  SaveSettingsFile(session.settings.settings_file_path, session.settings);
  return 0;
}

int RunUninstallMode(int& argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(ToQt(TitleText()));
  SetApplicationIdentity();
  DialogPrompts prompts;
  return RunUninstallPage(prompts);
}

}  // namespace tavrosine

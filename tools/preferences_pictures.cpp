// Pictures of every page of the preferences window, for looking at the layout at any
// display scale: preferences_pictures OUTPUT_FOLDER (QT_SCALE_FACTOR=2 for 200 %).
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "ui/desktop_session.h"
#include "ui/picture_maps.h"
#include "ui/preferences/preferences_window.h"
#include "ui/user_prompts.h"

// Qt's own options count toward argc, so any extra argument is rejected.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  tavrosine::DialogPrompts prompts;
  tavrosine::DesktopSession session;
  session.prompts = &prompts;
  // The session settings are filled in before the window is constructed from them.
  tavrosine::ResetSettingsToDefaults(session.settings, false);
  session.settings.do_frame = 1;
  session.settings.do_watermark = tavrosine::watermark_type::kText;
  const tavrosine::PictureMaps pictures;
  tavrosine::PreferencesWindow window(nullptr, session, pictures,
                                      {{"handdrawn", "Hand Drawn"}, {"mono", "Monochrome"}});
  const qreal scale = window.devicePixelRatioF();
  int written = 0;
  // The grabs are queued to run once the event loop started by Run processes them, so the window
  // exists before any page is grabbed.
  QTimer::singleShot(0, &window, [&] {
    const char* names[] = {"general",    "interface", "input",     "output",  "transform",
                           "adjustment", "frame",     "watermark", "advanced"};
    for (int page = 0; page < 9; ++page) {
      window.ShowPage(page);
      // The scale goes into the name, giving files such as preferences-frame-2x.png at 200 %.
      const QString name = QStringLiteral("preferences-%1-%2x.png").arg(names[page]).arg(scale);
      if (window.grab().save(folder.filePath(name))) ++written;
    }
    window.done(QDialog::Rejected);
  });
  window.Run();
  std::printf("%d pictures in %s\n", written, argv[1]);
  // The exit code is 0 only if all nine pages were saved.
  return written == 9 ? 0 : 1;
}

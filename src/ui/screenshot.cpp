// Screenshot mode: the main window with sample files, as pictures for the web page.
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "base/vendor.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "settings/formats.h"
#include "ui/application_identity.h"
#include "ui/desktop_front_end.h"
#include "ui/desktop_session.h"
#include "ui/main_window.h"
#include "ui/themes/theme_loader.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {
namespace {

// QImage::save takes its quality on a 0–100 scale.
constexpr int kJpegQuality = 90;  // 9 on a 0–10 scale

// Like a console run, screenshot mode prints nothing but a fatal error.
void OnlyFatalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Every other message type is dropped.
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool SaveJpeg(const QImage& image, const QString& path) {
  QSaveFile file(path);
  // QSaveFile writes a temporary file and commit replaces the target only if every step succeeded;
  // the short-circuit skips the commit after any failure.
  return file.open(QIODevice::WriteOnly) && image.save(&file, "JPG", kJpegQuality) && file.commit();
}

QStringList SamplePaths() {
  const char* names[] = {"pic0102",     "picture_a", "picture_b", "quorvane",
                         "layout-haus", "summer",    "winter"};
  QStringList paths;
  for (const char* name : names) {
    // For example "/images/summer." followed by the first input extension.
    paths << QStringLiteral("/images/%1.%2").arg(name, ToQt(kInputExtensions[0]));
  }
  return paths;
}

void DrawWebAddress(QImage& image) {
  QPainter painter(&image);
  QFont font("Tahoma");
  font.setPointSize(8);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString address = ToQt(kVendorWebAddress);
  const int text_width = QFontMetrics(font).horizontalAdvance(address);
  const int top = image.height() - 26;
  // The text sits in a 26-pixel band at the bottom, ending 35 pixels left of the right edge; at
  // width 510 with text 100 pixels wide, it starts at x = 375.
  painter.drawText(QRect(image.width() - text_width - 35, top, text_width + 1, 26),
                   Qt::AlignLeft | Qt::AlignTop, address);
}

}  // namespace

int RunScreenshotMode(int& argc, char** argv, const std::string& folder_argument) {
  const std::string folder =
      WithTrailingSeparator(folder_argument.empty() ? ProgramFolder() : folder_argument);
  // A missing folder ends the mode with status 0 and no output.
  if (!IsExistingFolder(folder)) return 0;
  // Without a display the offscreen platform still lets the window render and be grabbed; it must
  // be set before the QApplication is built.
  if (!CanShowWindows()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(OnlyFatalQtMessages);

  QApplication app(argc, argv);
  SetApplicationIdentity();
  DialogPrompts prompts;
  DesktopSession session;
  session.prompts = &prompts;
  // Defaults, so the pictures do not depend on the user's own settings.
  ResetSettingsToDefaults(session.settings, true);
  session.screenshot_mode = true;
  session.themes = ScanThemes(ThemeFolders());
  LoadTheme(session.themes, session.settings, session.pictures,
            {.buttons = true, .menu_icons = true, .toolbar_icons = true});

  MainWindow window(session);
  window.move(400, 400);
  window.resize(510, 330);
  window.Start();
  window.activateWindow();
  window.ShowSampleContent(SamplePaths(), QStringLiteral("/converted/"));

  QEventLoop settle;
  QTimer::singleShot(500, &settle, &QEventLoop::quit);
  // Half a second of event processing lets layout, painting and queued work reach the window
  // before it is grabbed.
  settle.exec();

  // RGB888 drops any alpha, which JPEG cannot store.
  QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB888);
  DrawWebAddress(picture);
  SaveJpeg(picture, ToQt(folder + "tavrosine1.jpg"));
  const int width = 180;
  // For a 510×330 grab: 180 × 330 / 510 = 116.47, plus 0.5 and floored, gives 116.
  const int height = static_cast<int>(std::floor(180.0 * picture.height() / picture.width() + 0.5));
  SaveJpeg(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
           ToQt(folder + "tavrosine1x.jpg"));
  // The status is 0 even if either save failed.
  return 0;
}

}  // namespace tavrosine

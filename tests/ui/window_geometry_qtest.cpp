// The main window restored at a display scale of 2 on two screens: wherever the settings put
// it, it opens on a screen, whole when it fits.
#include <QScreen>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "support/shown_main_window.h"

namespace tavrosine {
namespace {

// A laptop panel of 1920 × 1080 device pixels and a 1280 × 1024 screen to its right; at
// scale 2 they are 960 × 540 and 640 × 512 device-independent pixels, each keeping its top
// left corner where the screen has it.
constexpr char kScreens[] = R"({"screens": [
  {"name": "panel", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
  {"name": "side", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1}
]})";

}  // namespace

class WindowGeometryTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[0]->geometry(), QRect(0, 0, 960, 540));
    QCOMPARE(screens[1]->geometry(), QRect(1920, 0, 640, 512));
  }

  void theSavedPlaceIsBroughtOnScreen_data() {
    // X, Y and Width, Height as config.ini holds them (QRect cannot hold a damaged file's).
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("kept");   // position and size as saved
    QTest::addColumn<bool>("fills");  // as wide as the screen, as high as it leaves room for
    QTest::newRow("fits the panel") << QPoint(40, 50) << QSize(600, 400) << 0 << true << false;
    QTest::newRow("on the side screen")
        << QPoint(2000, 60) << QSize(520, 340) << 1 << true << false;
    QTest::newRow("off the side screen's right")
        << QPoint(2300, 60) << QSize(520, 340) << 1 << false << false;
    QTest::newRow("saved at 1x on the whole panel")
        << QPoint(1300, 700) << QSize(1200, 800) << 0 << false << true;
    QTest::newRow("off the panel's bottom right")
        << QPoint(600, 400) << QSize(600, 400) << 0 << false << false;
    QTest::newRow("far beyond both")
        << QPoint(9000, 9000) << QSize(510, 330) << 0 << false << false;
    constexpr int kHuge = 2147483647;
    QTest::newRow("damaged") << QPoint(kHuge, -kHuge - 1) << QSize(kHuge, kHuge) << 0 << false
                             << false;
  }
  void theSavedPlaceIsBroughtOnScreen() {
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(int, screen);
    QFETCH(bool, kept);
    QFETCH(bool, fills);
    testing::ShownMainWindow desk([&](DesktopSession& session) {
      session.settings.window_x = position.x();
      session.settings.window_y = position.y();
      session.settings.window_width = size.width();
      session.settings.window_height = size.height();
    });
    const QRect area = QGuiApplication::screens()[screen]->availableGeometry();
    QTRY_VERIFY2(area.contains(desk.window->frameGeometry()),
                 qPrintable(QDebug::toString(desk.window->frameGeometry())));
    if (kept) {
      QCOMPARE(desk.window->frameGeometry().topLeft(), position);
      QCOMPARE(desk.window->size(), size);
    } else if (fills) {
      QCOMPARE(desk.window->frameGeometry().width(), area.width());
      QVERIFY(desk.window->height() < size.height());
    } else if (size.width() < 2147483647) {
      QCOMPARE(desk.window->size(), size);  // moved, not shrunk
    }
  }
};

}  // namespace tavrosine

int main(int argc, char** argv) {
  // The screens and the scale are the platform's, read once when the application starts.
  const std::filesystem::path screens =
      std::filesystem::temp_directory_path() /
      ("tavrosine-screens-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
  std::ofstream(screens) << tavrosine::kScreens;
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screens.c_str());
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  std::filesystem::remove(screens);
  tavrosine::WindowGeometryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_geometry_qtest.moc"

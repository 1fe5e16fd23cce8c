#include <gtest/gtest.h>

#include <QGuiApplication>

// Pixmaps, fonts and icons need a GUI application. Without a platform chosen by the caller the
// tests take the offscreen one, so they run with no display, also when CTest lists them while
// building.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}

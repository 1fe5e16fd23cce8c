/*
 * Installs the Qt drawing backend before any test runs, then hands control to Google Test.
 */
#include <gtest/gtest.h>

#include "drawing/qt_drawing_backend.h"

int main(int argc, char** argv) {
  tavrosine::InstallDrawingBackend(&tavrosine::QtDrawingBackend());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

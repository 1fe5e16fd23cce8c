#pragma once

namespace tavrosine {

// Makes Qt's drawing and fonts usable on any thread, called once on the main thread before
// the first one draws. It keeps Qt's messages off stderr and, when the process has no Qt
// application yet, creates a QGuiApplication on the "offscreen" platform, so no display and
// no desktop session are needed. Later calls only report. False when no QGuiApplication can
// be had (a plain QCoreApplication exists): text watermarks are then not drawn.
bool PrepareOffscreenGui();

// True once a QGuiApplication exists. Fonts need one; plain canvas drawing does not.
bool OffscreenGuiReady();

}  // namespace tavrosine

// A second start hands its files to the running window.
#include <QtTest>

#include "base/messages.h"
#include "platform/instance_lock.h"
#include "support/run_program.h"
#include "support/shown_main_window.h"
#include "support/temp_dir.h"
#include "support/textures.h"
#include "ui/instance_channel.h"
#include "ui/main_window.h"

namespace tavrosine {

// Exercises InstanceChannel: a listener on a local socket whose callback gets the path list sent
// by the static Send, either in this process or from a second start of the program.
class InstanceChannelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void pathsArriveInOrder() {
    testing::TempDir dir;
    const QString socket = QString::fromStdString(dir.Folder() + "channel");
    QStringList received;
    InstanceChannel channel([&](const QStringList& paths) { received = paths; });
    QVERIFY(channel.Listen(socket));

    // A non-ASCII letter and a space check that paths arrive byte for byte, and in the order sent.
    const QStringList sent{"/textures/ä b.dds", "/textures/folder"};
    bool delivered = false;
    // Send is queued on the event loop with a zero timer, so it runs while QTRY_COMPARE turns the
    // loop, and the listener in the same thread can accept and read.
    QTimer::singleShot(0, [&] { delivered = InstanceChannel::Send(socket, sent); });
    QTRY_COMPARE(received, sent);
    QVERIFY(delivered);
  }

  void nobodyListeningIsReported() {
    testing::TempDir dir;
    // No socket exists at that path, so Send reports false.
    QVERIFY(!InstanceChannel::Send(QString::fromStdString(dir.Folder() + "none"), {"/a.dds"}));
  }

  // `tavrosine "sky hdr.dds"` typed in a terminal in another folder: the window already open
  // queues that folder's file, not one of its own folder.
  void aSecondStartInAnotherFolderHandsOverAbsolutePaths() {
    testing::TempDir runtime;
    testing::TempDir elsewhere;
    const std::string texture = testing::WriteTexture(elsewhere, "sky hdr.dds", 4, 4);
    testing::WriteTexture(elsewhere, "sub/deep.dds", 4, 4);
    // Set before the lock and the socket path are built, so this test and the spawned program
    // derive the same per-user names from it.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Folder()));
    // Holding the lock here means the spawned program finds the instance already taken.
    const InstanceLock lock(TitleText());
    QVERIFY(lock.acquired());
    testing::ShownMainWindow desk;
    InstanceChannel channel([&](const QStringList& paths) { desk.window->AddHandedPaths(paths); });
    QVERIFY(channel.Listen(QString::fromStdString(PerUserRuntimePath(TitleText()) + ".socket")));

    testing::RunOptions options;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", runtime.Folder()}};
    const QStringList expected{QString::fromStdString(texture),
                               QString::fromStdString(elsewhere.Folder() + "sub/deep.dds")};
    // Runs while the second program is alive: the rows are polled for up to 30 seconds, and QTRY
    // keeps the event loop turning so the listener can deliver.
    options.while_running = [&](pid_t) {
      QTRY_COMPARE_WITH_TIMEOUT(desk.window->FileListRows(), expected, 30000);
    };
    // The working folder "sub/.." and the argument "./sub/../sub/deep.dds" check that arguments
    // are resolved against the caller's folder and normalised, giving elsewhere/sky hdr.dds and
    // elsewhere/sub/deep.dds.
    const testing::ProgramResult result = testing::RunTavrosine(
        {"sky hdr.dds", "./sub/../sub/deep.dds"}, elsewhere.Folder() + "sub/..", options);
    // Unset so later tests do not inherit this runtime folder.
    qunsetenv("XDG_RUNTIME_DIR");

    QCOMPARE(result.exit_code, 0);
    QCOMPARE(desk.window->FileListRows(), expected);
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::InstanceChannelTest)
#include "instance_channel_qtest.moc"

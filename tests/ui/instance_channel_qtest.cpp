// A second start hands its files to the running window.
#include <QtTest>

#include "support/temp_dir.h"
#include "ui/instance_channel.h"

namespace tavrosine {

class InstanceChannelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void pathsArriveInOrder() {
    testing::TempDir dir;
    const QString socket = QString::fromStdString(dir.Folder() + "channel");
    QStringList received;
    InstanceChannel channel([&](const QStringList& paths) { received = paths; });
    QVERIFY(channel.Listen(socket));

    const QStringList sent{"/textures/ä b.dds", "/textures/folder"};
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = InstanceChannel::Send(socket, sent); });
    QTRY_COMPARE(received, sent);
    QVERIFY(delivered);
  }

  void nobodyListeningIsReported() {
    testing::TempDir dir;
    QVERIFY(!InstanceChannel::Send(QString::fromStdString(dir.Folder() + "none"), {"/a.dds"}));
  }
};

}  // namespace tavrosine

QTEST_MAIN(tavrosine::InstanceChannelTest)
#include "instance_channel_qtest.moc"

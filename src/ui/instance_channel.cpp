/*
 * Wraps a Qt local server. On each connection it waits until the sender disconnects, reads
 * everything sent as UTF-8, splits it into non-empty lines, and passes them to the callback. Send
 * is the other end: it writes the joined paths and closes.
 */
#include "ui/instance_channel.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace tavrosine {
namespace {
constexpr int kHandOverMilliseconds = 2000;
}

InstanceChannel::InstanceChannel(std::function<void(const QStringList&)> on_paths)
    : on_paths_(std::move(on_paths)), server_(new QLocalServer(this)) {
  // UserAccessOption restricts the socket to the current user.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      // Reading happens on disconnect because Send writes everything and then closes, so the whole
      // list has arrived by then.
      connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
        const QStringList paths =
            QString::fromUtf8(socket->readAll()).split('\n', Qt::SkipEmptyParts);
        socket->deleteLater();
        if (!paths.isEmpty()) on_paths_(paths);
      });
    }
  });
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::Listen(const QString& path) {
  // Whoever holds the instance lock owns the socket: one left behind by a crash is stale.
  QLocalServer::removeServer(path);
  return server_->listen(path);
}

bool InstanceChannel::Send(const QString& path, const QStringList& paths) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kHandOverMilliseconds)) return false;
  socket.write(paths.join('\n').toUtf8());
  socket.flush();
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) {
    socket.waitForDisconnected(kHandOverMilliseconds);
  }
  return true;
}

}  // namespace tavrosine

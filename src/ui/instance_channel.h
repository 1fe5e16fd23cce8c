#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace tavrosine {

// How a second start hands its files to the window that is already open: the running
// program listens on a local socket beside its instance lock, a second start sends the
// paths (one per line) and ends.
class InstanceChannel : public QObject {
 public:
  explicit InstanceChannel(std::function<void(const QStringList&)> on_paths);
  ~InstanceChannel() override;
  bool Listen(const QString& path);

  // Sends the paths to a running program; false when none listens.
  static bool Send(const QString& path, const QStringList& paths);

 private:
  std::function<void(const QStringList&)> on_paths_;
  QLocalServer* server_;
};

}  // namespace tavrosine

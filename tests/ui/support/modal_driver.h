#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace tavrosine::testing {

// Acts on the modal dialog a command is about to open: `step` is called with the active
// modal widget every few milliseconds until it returns true. Install it before running the
// command, whose dialog then runs its own loop.
inline void WhenModal(QObject* owner, std::function<bool(QWidget*)> step) {
  auto* timer = new QTimer(owner);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, owner, [timer, step = std::move(step)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && step(modal)) timer->deleteLater();
  });
  timer->start();
}

}  // namespace tavrosine::testing

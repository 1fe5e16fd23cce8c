/*
 * Names the running application after the build-time TAVROSINE_APP_ID and gives every window the
 * built-in vector icon.
 */
#include "ui/application_identity.h"

#include <QApplication>

#include "ui/builtin_pictures.h"

namespace tavrosine {

QString DesktopEntryId() { return QStringLiteral(TAVROSINE_APP_ID); }

QIcon ApplicationIcon() { return BuiltInApplicationIcon(); }

void SetApplicationIdentity() {
  QGuiApplication::setDesktopFileName(DesktopEntryId());
  QApplication::setWindowIcon(ApplicationIcon());
}

}  // namespace tavrosine

/*
 * Builds the single uninstall dialog and runs it modally. Next opens the vendor's uninstall page
 * when the box is checked, then closes the dialog.
 */
#include "ui/uninstall_window.h"

#include <QCheckBox>
#include <QPushButton>

#include "base/vendor.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {

UninstallWindow::UninstallWindow(UserPrompts& prompts)
    : prompts_(prompts), visit_box_(new QCheckBox(UiText("Uninstall", "Uninstall Text"), this)) {
  setObjectName("UninstallWindow");
  setProperty("windowNumber", 10);
  setWindowTitle(UiText("Uninstall", "Title"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Having no parent, the dialog is centred on the screen when Qt first shows it.
  setFixedSize(300, 100);

  visit_box_->setObjectName("VisitUninstallPage");
  visit_box_->setProperty("controlId", 381);
  visit_box_->setGeometry(30, 20, 250, 20);
  visit_box_->setChecked(true);
  auto* next = new QPushButton(UiText("Uninstall", "Next"), this);
  next->setObjectName("NextButton");
  next->setProperty("controlId", 382);
  next->setGeometry(200, 60, 80, 25);
  connect(next, &QPushButton::clicked, this, [this] { Next(); });
}

void UninstallWindow::Next() {
  // The page opens before accept() ends exec(); closing the window instead never opens it.
  if (visit_box_->isChecked()) prompts_.OpenDocument(ToQt(kVendorUninstallPage));
  accept();
}

int RunUninstallPage(UserPrompts& prompts) {
  UninstallWindow window(prompts);
  window.exec();
  // The result is 0 however the dialog was closed.
  return 0;
}

}  // namespace tavrosine

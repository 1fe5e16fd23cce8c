/*
 * Builds a small fixed-size modal dialog with two extension fields and a Search button. Search
 * reduces both fields, warns when either ends up empty, and otherwise hides the dialog, has the
 * prompts object open the address built from the two extensions, and accepts. ShowConverterSearch
 * runs the dialog to its end and then gives the focus back to the owner.
 */
#include "ui/converter_search_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "services/converter_search.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {

ConverterSearchWindow::ConverterSearchWindow(QWidget* owner, UserPrompts& prompts)
    : QDialog(owner),
      prompts_(prompts),
      from_field_(new QLineEdit(this)),
      to_field_(new QLineEdit(this)) {
  setObjectName("ConverterSearchWindow");
  setProperty("windowNumber", 6);
  setWindowTitle(UiText("Custom-Converter", "Title"));
  setFixedSize(370, 60);
  setModal(true);

  auto* from_label = new QLabel(UiText("Custom-Converter", "From"), this);
  from_label->setObjectName("FromLabel");
  from_label->setGeometry(10, 23, 40, 20);
  from_field_->setObjectName("FromField");
  from_field_->setGeometry(50, 20, 80, 20);
  from_label->setBuddy(from_field_);
  auto* to_label = new QLabel(UiText("Custom-Converter", "To"), this);
  to_label->setObjectName("ToLabel");
  to_label->setGeometry(150, 23, 30, 20);
  to_field_->setObjectName("ToField");
  to_field_->setGeometry(180, 20, 80, 20);
  to_label->setBuddy(to_field_);
  auto* search = new QPushButton(UiText("Custom-Converter", "Search"), this);
  search->setObjectName("SearchButton");
  search->setGeometry(280, 18, 80, 25);
  // As the default button it is pressed by Enter in either field; Escape goes to QDialog's reject
  // and closes without searching.
  search->setDefault(true);
  connect(search, &QPushButton::clicked, this, [this] { Search(); });
  from_field_->setFocus();
}

void ConverterSearchWindow::Search() {
  // The emptiness check runs after KeepAlphanumerics, so a field that holds only characters it
  // drops also gets the warning.
  const std::string from = KeepAlphanumerics(FromQt(from_field_->text()));
  const std::string to = KeepAlphanumerics(FromQt(to_field_->text()));
  if (from.empty() || to.empty()) {
    prompts_.ShowWarning(this, UiText("Msg", "Warning"), UiText("Msg", "Empty extensions"));
    return;
  }
  // Out of the way before the browser comes up.
  hide();
  prompts_.OpenDocument(ToQt(ConverterSearchUrl(from, to)));
  // accept ends exec in ShowConverterSearch, where the dialog is a local object destroyed on
  // return.
  accept();
}

void ShowConverterSearch(QWidget* owner, UserPrompts& prompts) {
  ConverterSearchWindow window(owner, prompts);
  window.exec();
  // A null owner is allowed; otherwise it is activated again after the modal loop.
  if (owner != nullptr) owner->activateWindow();
}

}  // namespace tavrosine

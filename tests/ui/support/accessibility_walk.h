#pragma once

#include <QStringList>

class QWidget;

namespace tavrosine::testing {

// What an assistive technology finds in `window`: every control a user can operate (buttons,
// boxes, fields, lists, tabs, sliders, links, menu items) that has no accessible name, as
// "Role objectName (ClassName)". Hidden pages of stacked panels count too; the pop-up parts
// of drop-down lists, which are windows of their own, do not.
QStringList UnnamedControls(QWidget* window);

}  // namespace tavrosine::testing

/*
 * Collects every operable node in a window's accessibility tree whose accessible name is blank.
 * Walk goes depth-first through the children and shares one set of widgets already visited, so a
 * widget is reported at most once. It stops at widgets that belong to another window.
 * UnnamedControls first walks from the window itself, then asks each child widget directly, which
 * reaches widgets the tree leaves out while hidden. Menus are walked as windows of their own.
 */
#include "support/accessibility_walk.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace tavrosine::testing {
namespace {

// The roles a user can act on. Any other role, such as plain text or a grouping, is never reported
// even when it has no name.
bool Operable(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::HotkeyField:
    case QAccessible::MenuItem:
      return true;
    default:
      return false;
  }
}

QString Describe(QAccessibleInterface* node) {
  QObject* object = node->object();
  // The role number is printed in hexadecimal, so a role of 43 is shown as "role 0x2b".
  const QString role = QString::number(node->role(), 16);
  // A node with no backing object has no object name or class to show, so its description text
  // stands in.
  if (object == nullptr)
    return "role 0x" + role + " (no object) " + node->text(QAccessible::Description);
  return "role 0x" + role + " " + object->objectName() + " (" + object->metaObject()->className() +
         ")";
}

void Walk(QAccessibleInterface* node, QWidget* window, QSet<QObject*>& seen, QStringList& unnamed) {
  if (node == nullptr || !node->isValid()) return;
  if (auto* widget = qobject_cast<QWidget*>(node->object())) {
    // A widget reached again by another route is skipped together with its whole subtree. This
    // also keeps the per-widget pass in UnnamedControls from reporting it a second time.
    if (seen.contains(widget)) return;
    // The widget is marked as seen before the window check, so a widget of another window is
    // marked too.
    seen.insert(widget);
    // Pop-ups (a drop-down's list) are windows of their own, read when they open.
    if (widget->window() != window) return;
  }
  // A name made only of whitespace counts as missing.
  if (Operable(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
    unnamed << Describe(node);
  }
  // Nodes with no widget behind them, such as the items of a menu, carry no seen mark and are
  // walked every time they are reached.
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), window, seen, unnamed);
}

}  // namespace

QStringList UnnamedControls(QWidget* window) {
  QSet<QObject*> seen;
  QStringList unnamed;
  Walk(QAccessible::queryAccessibleInterface(window), window, seen, unnamed);
  // Widgets the tree leaves out while hidden (the other pages of a stacked panel, a menu that
  // is closed) are asked one by one.
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // A menu is a window of its own, so it is passed as the window. With the main window passed
    // instead, the window check in Walk would stop at the menu at once.
    if (qobject_cast<QMenu*>(widget) != nullptr) {
      Walk(QAccessible::queryAccessibleInterface(widget), widget, seen, unnamed);
    } else {
      Walk(QAccessible::queryAccessibleInterface(widget), window, seen, unnamed);
    }
  }
  return unnamed;
}

}  // namespace tavrosine::testing

/*
 * Builds the fixed-size modal preferences dialog from the PreferencePages table and runs it. Every
 * widget is registered under a numeric control id in controls_, and all later lookups go through
 * Control(id): filling and reading rows, dependency rules, format panels and buttons. Pages and
 * panels start hidden. ShowPage makes one page visible and keeps the section list in step,
 * ApplyRules enables or shows controls from their triggers' states, and ShowFormatPanels shows the
 * panel that matches each format selector. Run fills the controls, shows the chosen page and
 * blocks in exec until OK, Defaults or Cancel closes the dialog, then returns result_.
 */
#include "ui/preferences/preferences_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

#include "ui/ui_text.h"

namespace tavrosine {
namespace {

// ShowPage indexes pages_ with this, so it has to equal the number of PreferencePages entries.
constexpr int kPageCount = 9;

// Returns the scroll area itself. Rows go into its 420-wide inner widget of the given height,
// reached through RowParent. Horizontal scrolling is off and each scroll-bar step moves 10 pixels.
QWidget* ScrollingContainer(QWidget* parent, const QRect& geometry, int inner_height) {
  auto* area = new QScrollArea(parent);
  area->setGeometry(geometry);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->verticalScrollBar()->setSingleStep(10);
  auto* inner = new QWidget;
  inner->setFixedSize(420, inner_height);
  area->setWidget(inner);
  return area;
}

// The widget rows go into: the scroll area's inner widget, or the container itself.
QWidget* RowParent(QWidget* container) {
  if (auto* area = qobject_cast<QScrollArea*>(container)) return area->widget();
  return container;
}

// The state a dependency rule reads: a list's entry or a check box's 0/1.
int TriggerState(const QWidget* trigger) {
  if (const auto* list = qobject_cast<const QComboBox*>(trigger)) return list->currentIndex();
  if (const auto* box = qobject_cast<const QCheckBox*>(trigger)) return box->isChecked() ? 1 : 0;
  // Any other widget, or a missing one, gives -1, which `when` receives like any other state.
  return -1;
}

}  // namespace

PreferencesWindow::PreferencesWindow(QWidget* owner, DesktopSession& session,
                                     const PictureMaps& pictures, std::vector<ThemeChoice> themes)
    : QDialog(owner), session_(session), pictures_(pictures), themes_(std::move(themes)) {
  setObjectName("PreferencesWindow");
  setProperty("windowNumber", 1);
  setWindowTitle(UiText("Preferences", "Title"));
  setFixedSize(600, 350);
  setModal(true);

  sections_ = new QTreeWidget(this);
  Register(sections_, 13);
  sections_->setObjectName("SectionList");
  sections_->setGeometry(10, 10, 120, 295);
  sections_->setHeaderHidden(true);
  // The pages' list has no caption of its own: it is the table of contents of the window.
  sections_->setAccessibleName(windowTitle());
  sections_->setRootIsDecorated(false);
  sections_->setSelectionMode(QAbstractItemView::SingleSelection);

  auto* band = new QFrame(this);
  Register(band, 14);
  band->setGeometry(140, 10, 450, 30);
  band->setFrameShape(QFrame::Box);
  band->setAutoFillBackground(true);
  band->setPalette(QPalette(Qt::white));
  page_title_ = new QLabel(this);
  Register(page_title_, 15);
  page_title_->setObjectName("PageTitle");
  page_title_->setGeometry(150, 17, 330, 20);
  QFont header = page_title_->font();  // the toolkit's dialog font, as a 10 pt bold header
  header.setPointSize(10);
  header.setBold(true);
  page_title_->setFont(header);

  // pages_ is built in table order, the same order Fill uses for the section entries.
  for (const PreferencePage& page : PreferencePages()) pages_.push_back(BuildPage(page));

  // Registers the button under its id, names it "<key>Button" and places it on the bottom row.
  // With autoDefault off, a focused button does not become the dialog's default.
  auto button = [this](const char* key, int id, int x) {
    auto* push = new QPushButton(UiText("Dialog", key), this);
    Register(push, id);
    push->setObjectName(QStringLiteral("%1Button").arg(key));
    push->setGeometry(x, 315, 80, 25);
    push->setAutoDefault(false);
    return push;
  };
  connect(button("Defaults", 332, 10), &QPushButton::clicked, this, [this] { ResetToDefaults(); });
  connect(button("OK", 333, 420), &QPushButton::clicked, this, [this] { Accept(); });
  connect(button("Cancel", 334, 510), &QPushButton::clicked, this, [this] { reject(); });

  // This runs only after every page is built, because it looks up triggers and selectors by id.
  ConnectRules();
  connect(sections_, &QTreeWidget::currentItemChanged, this,
          [this] { ShowPage(sections_->indexOfTopLevelItem(sections_->currentItem())); });
}

QWidget* PreferencesWindow::BuildPage(const PreferencePage& page) {
  QWidget* container =
      BuildContainer(this, QRect(140, 50, 450, 255), page.id, page.inner_height, page.rows);
  for (const PreferencePanel& panel : page.panels) {
    BuildContainer(RowParent(container), QRect(0, 40, 450, 215), panel.id, panel.inner_height,
                   panel.rows);
  }
  return container;
}

// A page or panel: hidden until chosen, scrolling when its rows need more room.
QWidget* PreferencesWindow::BuildContainer(QWidget* parent, const QRect& geometry, int id,
                                           int inner_height, std::span<const PreferenceRow> rows) {
  // For a scrolling container, the geometry set here is the scroll area's. BuildRow also receives
  // each row's position within its container.
  QWidget* container =
      inner_height > 0 ? ScrollingContainer(parent, geometry, inner_height) : new QWidget(parent);
  container->setGeometry(geometry);
  Register(container, id);
  container->hide();
  for (size_t i = 0; i < rows.size(); ++i) {
    BuildRow(RowParent(container), rows[i], static_cast<int>(i));
  }
  return container;
}

// A second registration under the same id replaces the first in controls_.
void PreferencesWindow::Register(QWidget* widget, int id) {
  widget->setProperty("controlId", id);
  controls_[id] = widget;
}

// Unknown ids give null. ApplyRules skips null results, while the other callers use the result
// directly.
QWidget* PreferencesWindow::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

void PreferencesWindow::ShowPage(int index) {
  // Out-of-range indices are ignored, such as -1 from indexOfTopLevelItem when no section item is
  // current.
  if (index < 0 || index >= kPageCount) return;
  page_title_->setText(UiText("Preferences", PreferencePages()[index].key));
  for (int i = 0; i < kPageCount; ++i) pages_[i]->setVisible(i == index);
  // Changing the current item emits currentItemChanged, which calls ShowPage again; that second
  // call finds the items already equal and stops here.
  if (sections_->currentItem() != sections_->topLevelItem(index)) {
    sections_->setCurrentItem(sections_->topLevelItem(index));
  }
}

// Each rule connects its trigger again, so a trigger shared by several rules runs ApplyRules once
// per rule on every change. Triggers that are neither lists nor check boxes get no connection. Ids
// 30 and 59 are the selectors that ShowFormatPanels reads.
void PreferencesWindow::ConnectRules() {
  for (const DependencyRule& rule : DependencyRules()) {
    QWidget* trigger = Control(rule.trigger);
    if (auto* list = qobject_cast<QComboBox*>(trigger)) {
      connect(list, &QComboBox::currentIndexChanged, this, [this] { ApplyRules(); });
    } else if (auto* box = qobject_cast<QCheckBox*>(trigger)) {
      connect(box, &QCheckBox::toggled, this, [this] { ApplyRules(); });
    }
  }
  for (const int selector : {30, 59}) {
    connect(qobject_cast<QComboBox*>(Control(selector)), &QComboBox::currentIndexChanged, this,
            [this] { ShowFormatPanels(); });
  }
}

// Rules run in table order, so when two rules cover the same control, the later rule decides its
// state.
void PreferencesWindow::ApplyRules() {
  for (const DependencyRule& rule : DependencyRules()) {
    const bool on = rule.when(TriggerState(Control(rule.trigger)));
    for (int id = rule.first; id <= rule.last; ++id) {
      QWidget* control = Control(id);
      if (control == nullptr) continue;
      if (rule.shows) {
        control->setVisible(on);
      } else {
        control->setEnabled(on);
      }
    }
  }
}

// Only the panel of the format each selector names is visible.
void PreferencesWindow::ShowFormatPanels() {
  // A selector without a current entry yields an empty format, which hides every panel of its
  // page.
  const std::pair<int, int> selectors[] = {{30, 2}, {59, 3}};  // selector, page index
  for (const auto& [selector, page_index] : selectors) {
    const auto* list = qobject_cast<QComboBox*>(Control(selector));
    const QString format = list->currentData(Qt::UserRole + 1).toString();
    for (const PreferencePanel& panel : PreferencePages()[page_index].panels) {
      Control(panel.id)->setVisible(ToQt(panel.format) == format && !format.isEmpty());
    }
  }
}

// exec blocks until done() is called. result_ carries whatever Accept or ResetToDefaults set, and
// Cancel leaves it untouched.
PreferencesResult PreferencesWindow::Run(int page) {
  Fill(page);
  sections_->setFocus();
  exec();
  return result_;
}

// Both Cancel and Escape end here, without reading any control back.
void PreferencesWindow::reject() { done(Rejected); }

}  // namespace tavrosine

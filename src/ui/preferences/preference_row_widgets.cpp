// The controls of one row of the preferences window, by the kind of the row.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>

#include "ui/preferences/preferences_window.h"
#include "ui/preferences/spin_boxes.h"
#include "ui/ui_text.h"

namespace tavrosine {
namespace {

// The label's text without its colon names the control for screen readers.
QString AccessibleName(const QString& label) {
  // Mnemonic markers are also dropped, so "&Font Size:" gives "Font Size".
  QString name = label;
  name.remove('&');
  if (name.endsWith(':')) name.chop(1);
  return name;
}

QComboBox* NewList(QWidget* parent, int y, int width) {
  auto* list = new QComboBox(parent);
  list->setGeometry(170, y, width, 21);
  return list;
}

QLineEdit* NewDigitsField(QWidget* parent, int y) {
  auto* field = new QLineEdit(parent);
  field->setGeometry(170, y, 160, 20);
  // Only digits are accepted, so signs cannot be typed. Empty text also passes.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
  return field;
}

QPushButton* NewBrowseButton(QWidget* parent, int y) {
  auto* button = new QPushButton("...", parent);
  // The button sits at x 389, just past a 214-wide field that ends at x 384. Turning autoDefault
  // off stops it from becoming the dialog's default button when it has focus.
  button->setGeometry(389, y - 1, 22, 22);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Each row sits 30 pixels below the previous one, starting at y 10, so index 3 lands at y 100. The
// label takes id - 1, the main control takes id, and any second control takes id + 1. The pickers
// rely on this to find the field beside a swatch or the list beside a browse button.
void PreferencesWindow::BuildRow(QWidget* parent, const PreferenceRow& row, int index) {
  const int y = 10 + 30 * index;
  auto* label = new QLabel(UiText("Preferences", row.label_key), parent);
  label->setGeometry(10, y + 3, 160, 20);
  Register(label, row.id - 1);
  QWidget* main = nullptr;

  switch (row.kind) {
    case RowKind::kList:
    case RowKind::kLanguage:
    case RowKind::kDepth:
    case RowKind::kTheme:
    case RowKind::kInputFormat:
    case RowKind::kOutputFormat:
      main = NewList(parent, y, 240);
      break;
    case RowKind::kCheck: {
      auto* box = new QCheckBox(parent);
      box->setGeometry(170, y, 240, 20);
      main = box;
      break;
    }
    case RowKind::kNumber:
    // Both number kinds get a units list, including kNumber, whose entries are a single unit such
    // as Pixels.
    case RowKind::kNumberUnits: {
      main = NewDigitsField(parent, y);
      QComboBox* units = NewList(parent, y - 1, 70);
      // The move keeps the 70-pixel width and shifts the list to x 340, just after the 160-wide
      // digits field.
      units->move(340, y - 1);
      for (const std::string_view unit : row.entries) units->addItem(UiText("Preferences", unit));
      units->setAccessibleName(AccessibleName(label->text()));
      Register(units, row.id + 1);
      break;
    }
    case RowKind::kSlider:
    case RowKind::kReal: {
      auto* slider = new QSlider(Qt::Horizontal, parent);
      slider->setGeometry(170, y, 170, 20);
      // The range comes from the setting table. For kReal it is in hundredths, so a setting range
      // of 0.1 to 10 becomes 10 to 1000 on both the slider and the spin box.
      const SliderRange range = SliderRangeOf(row);
      slider->setRange(range.minimum, range.maximum);
      main = slider;
      if (row.kind == RowKind::kReal) {
        auto* spin = new GammaSpinBox(parent, range.minimum, range.maximum);
        spin->setGeometry(340, y, 70, 20);
        // The slider counts hundredths. The spin box is set from that count, and its own changes
        // are converted back into it.
        connect(slider, &QSlider::valueChanged, spin, &GammaSpinBox::SetHundredths);
        connect(spin, &QDoubleSpinBox::valueChanged, slider,
                [slider, spin] { slider->setValue(spin->Hundredths()); });
        Register(spin, row.id + 1);
        spin->setAccessibleName(AccessibleName(label->text()));
      } else {
        auto* spin = new ClampingSpinBox(parent);
        spin->setGeometry(340, y, 70, 20);
        spin->setRange(range.minimum, range.maximum);
        // Each control sets the other. Setting a QSlider or QSpinBox to the value it already holds
        // emits nothing, which ends the round trip.
        connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
        connect(spin, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        Register(spin, row.id + 1);
        spin->setAccessibleName(AccessibleName(label->text()));
      }
      break;
    }
    case RowKind::kSwatch: {
      auto* button = new QPushButton(parent);
      button->setGeometry(170, y - 1, 44, 22);
      button->setIconSize(QSize(34, 12));
      button->setAutoDefault(false);
      auto* field = new QLineEdit(parent);
      field->setGeometry(220, y, 190, 20);
      // The hex text changes only through the colour dialog, and PickSwatchColor reads the current
      // colour from it.
      field->setReadOnly(true);
      field->setAccessibleName(AccessibleName(label->text()));
      Register(field, row.id + 1);
      connect(button, &QPushButton::clicked, this, [this, id = row.id] { PickSwatchColor(id); });
      main = button;
      break;
    }
    case RowKind::kText: {
      auto* field = new QLineEdit(parent);
      field->setGeometry(170, y, 240, 20);
      main = field;
      break;
    }
    case RowKind::kImagePath: {
      auto* field = new QLineEdit(parent);
      field->setGeometry(170, y, 214, 20);
      QPushButton* browse = NewBrowseButton(parent, y);
      connect(browse, &QPushButton::clicked, this, [this, id = row.id] { PickImage(id); });
      browse->setAccessibleName(AccessibleName(label->text()));
      Register(browse, row.id + 1);
      main = field;
      break;
    }
    case RowKind::kFontList:
    case RowKind::kColorList: {
      main = NewList(parent, y, 214);
      QPushButton* browse = NewBrowseButton(parent, y);
      browse->setAccessibleName(AccessibleName(label->text()));
      Register(browse, row.id + 1);
      // The row is captured by reference and only read when the button is clicked, so the row has
      // to outlive the button.
      connect(browse, &QPushButton::clicked, this, [this, &row] {
        if (row.kind == RowKind::kFontList) {
          PickFont(row);
        } else {
          PickListColor(row);
        }
      });
      break;
    }
    case RowKind::kDate: {
      auto* picker = new QDateTimeEdit(parent);
      picker->setGeometry(170, y, 240, 21);
      picker->setDisplayFormat("yyyy/MM/dd hh:mm");
      // The setting counts seconds of local wall-clock time: keep it free of time zones.
      picker->setTimeSpec(Qt::UTC);
      main = picker;
      break;
    }
  }
  // Each case above sets main, so the label's buddy, the accessible name and the id always go to
  // the row's primary control.
  main->setAccessibleName(AccessibleName(label->text()));
  label->setBuddy(main);
  Register(main, row.id);
}

}  // namespace tavrosine

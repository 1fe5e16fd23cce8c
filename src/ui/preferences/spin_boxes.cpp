/*
 * Two spin boxes that take any typed text and turn it into an in-range value at once instead of
 * refusing keystrokes. Both validate overrides accept everything. The integer box reads the
 * leading number with LeadingInteger, clamps it, sets the value and rewrites the field when the
 * text differed. The real box parses in the C locale, rounds to hundredths and clamps, then
 * rewrites its text when editing finishes.
 */
#include "ui/preferences/spin_boxes.h"

#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace tavrosine {

int LeadingInteger(const QString& text) {
  const QString trimmed = text.trimmed();
  // Only an optional leading minus and ASCII digits are kept, so " 42abc" yields "42" and 42; ""
  // or a lone "-" fails toLongLong and gives 0.
  qsizetype end = trimmed.startsWith('-') ? 1 : 0;
  while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128) ++end;
  bool ok = false;
  const long long value = trimmed.left(end).toLongLong(&ok);
  if (!ok) return 0;
  // A value that fits a long long but not an int is pinned to the int range before the cast.
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

ClampingSpinBox::ClampingSpinBox(QWidget* parent) : QSpinBox(parent) {
  // Typed text settles at once, so the slider beside the box follows each keystroke.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    const int value = std::clamp(LeadingInteger(text), minimum(), maximum());
    setValue(value);
    // Example: typing "150" in a 1–100 box sets 100 and rewrites the field to "100". An empty
    // field or a lone "-" is left as typed so the user can go on typing, while the value already
    // holds the clamped 0.
    if (text != QString::number(value) && !text.isEmpty() && text != "-") {
      lineEdit()->setText(QString::number(value));
    }
  });
}

// No keystroke is refused here; the range is enforced by valueFromText and the textEdited handler.
QValidator::State ClampingSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

int ClampingSpinBox::valueFromText(const QString& text) const {
  return std::clamp(LeadingInteger(text), minimum(), maximum());
}

GammaSpinBox::GammaSpinBox(QWidget* parent, int minimum_hundredths, int maximum_hundredths)
    : QDoubleSpinBox(parent), minimum_(minimum_hundredths), maximum_(maximum_hundredths) {
  setLocale(QLocale::c());  // "2.20" whatever the desktop's language
  setDecimals(2);
  setRange(minimum_ / 100.0, maximum_ / 100.0);
  setSingleStep(0.01);
  // When editing ends the text is normalised to two decimals, so "2.2" is shown as "2.20".
  connect(lineEdit(), &QLineEdit::editingFinished, this,
          [this] { lineEdit()->setText(textFromValue(value())); });
}

// lround, not truncation: 2.2 * 100 can come out just under 220, and truncating would give 219.
int GammaSpinBox::Hundredths() const { return static_cast<int>(std::lround(value() * 100)); }

void GammaSpinBox::SetHundredths(int hundredths) {
  // Setting the value it already has would rewrite the text being typed.
  if (Hundredths() != std::clamp(hundredths, minimum_, maximum_))
    setValue(std::clamp(hundredths, minimum_, maximum_) / 100.0);
}

QValidator::State GammaSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

double GammaSpinBox::valueFromText(const QString& text) const {
  bool ok = false;
  const double typed = QLocale::c().toDouble(text.trimmed(), &ok);
  // Unparsable, infinite or NaN text falls back to the minimum. "3.456" becomes 345.6, rounds to
  // 346 and reads as 3.46.
  const long hundredths = ok && std::isfinite(typed) ? std::lround(typed * 100) : minimum_;
  return std::clamp<long>(hundredths, minimum_, maximum_) / 100.0;
}

}  // namespace tavrosine

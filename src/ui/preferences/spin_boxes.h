#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace tavrosine {

// Whatever is typed, the box takes the number at the start of the text (0 when there is
// none) clamped to its range, at once and visibly: 150 in a 1–100 box becomes 100.
class ClampingSpinBox : public QSpinBox {
 public:
  explicit ClampingSpinBox(QWidget* parent);

 protected:
  QValidator::State validate(QString& text, int& position) const override;
  int valueFromText(const QString& text) const override;
};

// A real (the gamma, the exposure) in its field with two decimals; typed text is rounded to
// hundredths and clamped to the range at once. The value in hundredths is what the slider
// shares.
class GammaSpinBox : public QDoubleSpinBox {
 public:
  // The range in hundredths: 0.01 to 9.99 for the gamma.
  GammaSpinBox(QWidget* parent, int minimum_hundredths = 1, int maximum_hundredths = 999);
  int Hundredths() const;
  void SetHundredths(int hundredths);

 protected:
  QValidator::State validate(QString& text, int& position) const override;
  double valueFromText(const QString& text) const override;

 private:
  int minimum_;
  int maximum_;
};

// The number at the start of a text: an optional minus sign and digits; 0 when none.
int LeadingInteger(const QString& text);

}  // namespace tavrosine

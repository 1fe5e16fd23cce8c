// The colour, font and picture choosers of the preferences window.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "ui/preferences/color_list.h"
#include "ui/preferences/preferences_window.h"
#include "ui/preferences/spin_boxes.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"

namespace tavrosine {
namespace {

// These are the ids of the Font Size and Font Style rows of the text watermark panel. PickFont
// updates those two controls along with the font list.
constexpr int kFontStyleRow = 252;
constexpr int kFontSizeRow = 243;

// Only a weight of exactly 700 counts as bold; heavier faces are a family of their own.
int StyleOf(const QFont& font) {
  const bool bold = font.weight() == QFont::Bold;
  if (bold && font.italic()) return font_style::kBoldItalic;
  if (bold) return font_style::kBold;
  return font.italic() ? font_style::kItalic : font_style::kRegular;
}

// Elements must match exactly after trimming, so a family that differs only in letter case counts
// as a new entry.
bool ListHolds(const std::string& list, const std::string& element) {
  for (const std::string& existing : ListElements(list)) {
    if (existing == element) return true;
  }
  return false;
}

}  // namespace

// The swatch button has the id and its read-only hex field has id + 1, as BuildRow registers them.
// The current colour is read back from that field's text.
void PreferencesWindow::PickSwatchColor(int id) {
  auto* field = qobject_cast<QLineEdit*>(Control(id + 1));
  const QColor current = ColorFromText(FromQt(field->text()));
  const std::optional<QColor> chosen = session_.prompts->ChooseColor(this, current);
  // Cancelling, or choosing the colour already shown, leaves both controls untouched.
  if (!chosen || chosen->rgb() == current.rgb()) return;
  qobject_cast<QPushButton*>(Control(id))->setIcon(ColorSwatch(*chosen, 34, 12));
  field->setText(ToQt(ColorText(*chosen)));
}

// A colour not yet in the list joins it, and the list setting keeps it even if the window
// is then cancelled, so the colour is offered again next time.
void PreferencesWindow::PickListColor(const PreferenceRow& row) {
  auto* list = qobject_cast<QComboBox*>(Control(row.id));
  const QColor current = list->currentData().value<QColor>();
  const std::optional<QColor> chosen = session_.prompts->ChooseColor(this, current);
  if (!chosen) return;
  // This is the list setting the row points to, such as font_colors for Font Color. It is appended
  // to directly, not through the window's other controls.
  std::string& colours = session_.settings.*row.list;
  bool known = false;
  for (const std::string& element : ListElements(colours)) {
    // Entries are compared as parsed colours rather than as text, so two spellings of the same
    // colour still count as known.
    known = known || ColorFromText(element).rgb() == chosen->rgb();
  }
  if (!known) {
    colours += "," + ColorText(*chosen);
    // The item data and the findData key below are both rebuilt from the hex text, so the lookup
    // finds either this new item or the earlier one with the same colour.
    list->addItem(ColorSwatch(*chosen, 16, 16), ColorEntryName(*chosen),
                  ColorFromText(ColorText(*chosen)));
  }
  list->setCurrentIndex(list->findData(ColorFromText(ColorText(*chosen))));
}

void PreferencesWindow::PickFont(const PreferenceRow& row) {
  auto* list = qobject_cast<QComboBox*>(Control(row.id));
  auto* size_field = qobject_cast<QLineEdit*>(Control(kFontSizeRow));
  // The dialog opens on the listed family, at the size in the Font Size field when that field
  // yields a positive number.
  QFont initial(list->currentText());
  if (const int points = LeadingInteger(size_field->text()); points > 0)
    initial.setPointSize(points);
  const std::optional<QFont> chosen = session_.prompts->ChooseFont(this, initial);
  if (!chosen) return;

  // Commas are stripped because the font list setting is itself comma-separated.
  const std::string name = ReplaceAll(FromQt(chosen->family()), ",", "");
  std::string& fonts = session_.settings.*row.list;
  if (!ListHolds(fonts, name)) {
    fonts += "," + name;
    list->addItem(ToQt(name));
  }
  list->setCurrentIndex(list->findText(ToQt(name), Qt::MatchExactly));
  // A font sized in pixels reports a pointSize of -1, so the field is clamped to 0.
  size_field->setText(QString::number(std::max(0, chosen->pointSize())));
  // This sets the Font Style list by index, so StyleOf's results must follow that list's order:
  // Regular, Bold, Italic, Bold Italic.
  qobject_cast<QComboBox*>(Control(kFontStyleRow))->setCurrentIndex(StyleOf(*chosen));
}

void PreferencesWindow::PickImage(int id) {
  auto* field = qobject_cast<QLineEdit*>(Control(id));
  // Labels and patterns alternate, separated by '|'.
  const QString filter = UiText("Dialog", "All Supported Files") +
                         "|*.jpg;*.jpeg;*.jpe;*.jif;*.png;*.bmp;*.rle;*.dib|JPEG File|"
                         "*.jpg;*.jpeg;*.jpe;*.jif|Portable Network Graphics|*.png|"
                         "Windows or OS/2 Bitmap|*.bmp;*.rle;*.dib|" +
                         UiText("Dialog", "All Files") + " (*.*)|*.*";
  const QString chosen = session_.prompts->OpenFile(
      this, UiText("Dialog", "Select Watermark Image"), field->text().trimmed(), filter);
  if (chosen.isEmpty()) return;
  field->setText(chosen);
  // Lets pending events run for at most 2 milliseconds after the dialog closes.
  QApplication::processEvents(QEventLoop::AllEvents, 2);
}

}  // namespace tavrosine

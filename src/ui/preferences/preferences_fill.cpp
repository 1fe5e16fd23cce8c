// Filling the preferences window from the settings, and reading it back.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <cmath>

#include "base/text.h"
#include "settings/formats.h"
#include "settings/settings_file.h"
#include "settings/settings_table.h"
#include "ui/preferences/color_list.h"
#include "ui/preferences/preferences_window.h"
#include "ui/preferences/spin_boxes.h"
#include "ui/ui_text.h"
#include "ui/user_prompts.h"
#include "ui/window_geometry.h"

namespace tavrosine {
namespace {

// The fixed UTC origin for the custom file timestamp, which is stored as a count of seconds.
// FillRow adds the stored seconds to it and ReadRow measures the edited date back from it, so both
// directions share one origin.
const QDateTime kEpoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);

// A field's text without surrounding blanks and without tabs or line breaks inside.
std::string CleanedText(const QString& text) {
  // trimmed() drops the outer whitespace first, and the removes then take out tabs and line breaks
  // left inside, so "  a\tb \n" becomes "ab".
  QString cleaned = text.trimmed();
  cleaned.remove('\t').remove('\r').remove('\n');
  return FromQt(cleaned);
}

// Empty extensions are skipped, so an entry's list position can differ from its extension's table
// index. Each entry therefore shows the extension upper-cased, keeps the table index as its data
// and keeps the extension itself under Qt::UserRole + 1, which ShowFormatPanels compares with
// panel formats. For example, {"bmp", "", "png"} gives BMP (data 0) and PNG (data 2). If no
// extension equals `selected`, the first entry is chosen.
void FillFormatSelector(QComboBox* list, std::span<const std::string_view> extensions,
                        const std::string& selected, const QIcon& icon) {
  int chosen = 0;
  for (size_t i = 0; i < extensions.size(); ++i) {
    if (extensions[i].empty()) continue;
    list->addItem(icon, ToQt(ToUpperAscii(extensions[i])), static_cast<int>(i));
    list->setItemData(list->count() - 1, ToQt(extensions[i]), Qt::UserRole + 1);
    if (extensions[i] == selected) chosen = list->count() - 1;
  }
  list->setCurrentIndex(chosen);
}

// Maps the current entry back through its stored table index rather than its list position. With
// no selection, or an index outside the table, the result is an empty string.
std::string SelectedFormat(const QComboBox* list, std::span<const std::string_view> extensions) {
  const int index = list->currentData().toInt();
  if (list->currentIndex() < 0 || index < 0 || index >= static_cast<int>(extensions.size()))
    return {};
  return std::string(extensions[index]);
}

}  // namespace

// Visits each page's own rows, then the rows of each of its panels, in table order. Fill and
// ReadBack both go through this, so every row in the tables is filled and read back.
template <typename Visit>
void PreferencesWindow::ForEachRow(Visit visit) const {
  for (const PreferencePage& page : PreferencePages()) {
    for (const PreferenceRow& row : page.rows) visit(row);
    for (const PreferencePanel& panel : page.panels) {
      for (const PreferenceRow& row : panel.rows) visit(row);
    }
  }
}

// Section entries are added in PreferencePages order, so an entry's position is the page index
// that ShowPage takes. Rules and format panels are applied only after every row is filled, so they
// read the states that come from the settings.
void PreferencesWindow::Fill(int page) {
  for (const PreferencePage& page : PreferencePages()) {
    sections_->addTopLevelItem(new QTreeWidgetItem({UiText("Preferences", page.key)}));
  }
  ForEachRow([this](const PreferenceRow& row) { FillRow(row); });
  ApplyRules();
  ShowFormatPanels();
  ShowPage(page);
}

// Clears first so the list can be refilled. Each element becomes a 16×16 swatch entry whose data
// is the QColor, which the kColorList cases of FillRow and ReadRow match and read.
void PreferencesWindow::FillColorList(QComboBox* list, const std::string& colours) {
  list->clear();
  for (const std::string& element : ListElements(colours)) {
    const QColor colour = ColorFromText(element);
    list->addItem(ColorSwatch(colour, 16, 16), ColorEntryName(colour), colour);
  }
}

// `list` is null when the main control is not a combo box, and only the list-based kinds use it.
void PreferencesWindow::FillRow(const PreferenceRow& row) {
  ConversionSettings& s = session_.settings;
  QWidget* control = Control(row.id);
  auto* list = qobject_cast<QComboBox*>(control);
  switch (row.kind) {
    case RowKind::kList:
      for (const std::string_view entry : row.entries) list->addItem(UiText("Preferences", entry));
      // A list without a setting of its own starts at its first entry.
      list->setCurrentIndex(row.number ? s.*row.number : 0);
      if (list->currentIndex() >= list->count()) list->setCurrentIndex(-1);
      break;
    case RowKind::kLanguage:
      // The only entry; ReadRow stores "en" whatever is selected.
      list->addItem("English");
      break;
    case RowKind::kCheck:
      qobject_cast<QCheckBox*>(control)->setChecked(s.*row.number != 0);
      break;
    case RowKind::kNumber:
    case RowKind::kNumberUnits: {
      qobject_cast<QLineEdit*>(control)->setText(QString::number(s.*row.number));
      auto* units = qobject_cast<QComboBox*>(Control(row.id + 1));
      // kNumber has no unit setting, so its list shows entry 0, its one fixed unit.
      units->setCurrentIndex(row.unit ? s.*row.unit : 0);
      break;
    }
    case RowKind::kSlider:
      qobject_cast<QSpinBox*>(Control(row.id + 1))->setValue(s.*row.number);
      qobject_cast<QSlider*>(control)->setValue(s.*row.number);
      break;
    case RowKind::kReal: {
      // The float is rounded to hundredths. For example, 1.234 gives lround(123.4) = 123, the
      // slider stands at 123 and the spin box shows 1.23; ReadRow then stores 123 / 100 = 1.23.
      const int hundredths = static_cast<int>(std::lround(s.*row.real * 100.0));
      static_cast<GammaSpinBox*>(Control(row.id + 1))->SetHundredths(hundredths);
      qobject_cast<QSlider*>(control)->setValue(hundredths);
      break;
    }
    case RowKind::kSwatch: {
      // The stored text is parsed and written out again through ColorText, so the field shows the
      // colour in the same form that ReadRow stores.
      const QColor colour = ColorFromText(s.*row.text);
      qobject_cast<QPushButton*>(control)->setIcon(ColorSwatch(colour, 34, 12));
      qobject_cast<QLineEdit*>(Control(row.id + 1))->setText(ToQt(ColorText(colour)));
      break;
    }
    case RowKind::kText:
    case RowKind::kImagePath:
      qobject_cast<QLineEdit*>(control)->setText(ToQt(s.*row.text));
      break;
    case RowKind::kFontList: {
      // An empty font list is seeded with the selected font, and this writes into the settings
      // during filling. A selected font that is not among the elements makes findText return -1,
      // which leaves no entry selected.
      if ((s.*row.list).empty()) s.*row.list = s.*row.text;
      for (const std::string& font : ListElements(s.*row.list)) list->addItem(ToQt(font));
      list->setCurrentIndex(list->findText(ToQt(s.*row.text), Qt::MatchExactly));
      break;
    }
    case RowKind::kColorList: {
      FillColorList(list, s.*row.list);
      // A stored colour that is not in the list makes findData return -1, and max turns that into
      // the first entry.
      list->setCurrentIndex(std::max(0, list->findData(ColorFromText(s.*row.text))));
      break;
    }
    case RowKind::kDepth: {
      // Entry 0 stands for a stored depth of 0 or no depth setting. For example, depths {8, 24}
      // with 24 stored give the entries Auto, 8 and 24 and select index 2.
      list->addItem(UiText("Preferences", "Auto"));
      const std::vector<int> depths = DepthList(row.format);
      for (const int depth : depths) list->addItem(QString::number(depth));
      if (depths.empty()) list->addItem(QString());
      const int depth = DepthSetting(s, row.format).value_or(0);
      list->setCurrentIndex(depth == 0 ? 0 : list->findText(QString::number(depth)));
      break;
    }
    case RowKind::kDate:
      qobject_cast<QDateTimeEdit*>(control)->setDateTime(kEpoch.addSecs(s.file_timestamp_custom));
      break;
    case RowKind::kTheme: {
      // Unnamed themes are dropped, so positions in shown_themes_ match the list entries. When no
      // key matches, the first entry stays chosen; when several match, the last one wins.
      for (const ThemeChoice& theme : themes_) {
        if (!theme.name.empty()) shown_themes_.push_back(theme);
      }
      for (const ThemeChoice& theme : shown_themes_) list->addItem(ToQt(theme.name));
      // This placeholder has no matching theme, so SelectedThemeKey turns it into an empty key.
      if (shown_themes_.empty()) list->addItem(UiText("Preferences", "None"));
      int chosen = 0;
      for (size_t i = 0; i < shown_themes_.size(); ++i) {
        if (shown_themes_[i].key == s.ui_theme) chosen = static_cast<int>(i);
      }
      list->setCurrentIndex(chosen);
      break;
    }
    case RowKind::kInputFormat:
      FillFormatSelector(list, kInputExtensions, s.input_format, pictures_.MenuIcon("New"));
      break;
    case RowKind::kOutputFormat:
      FillFormatSelector(list, kOutputExtensions, s.output_format, pictures_.MenuIcon("New"));
      break;
  }
}

std::string PreferencesWindow::SelectedThemeKey() const {
  // Control 25 is read as the theme list. "None", no selection or any index beyond shown_themes_
  // yields an empty key.
  const int index = qobject_cast<QComboBox*>(Control(25))->currentIndex();
  if (index < 0 || index >= static_cast<int>(shown_themes_.size())) return {};
  return shown_themes_[index].key;
}

// Writes one row's controls back into the settings and mirrors FillRow case by case.
void PreferencesWindow::ReadRow(const PreferenceRow& row) {
  ConversionSettings& s = session_.settings;
  QWidget* control = Control(row.id);
  auto* list = qobject_cast<QComboBox*>(control);
  switch (row.kind) {
    case RowKind::kList:
      // Lists without a setting only display a choice and store nothing.
      if (row.number) s.*row.number = list->currentIndex();
      break;
    case RowKind::kLanguage:
      s.language = "en";
      break;
    case RowKind::kCheck:
      s.*row.number = qobject_cast<QCheckBox*>(control)->isChecked() ? 1 : 0;
      break;
    case RowKind::kNumberUnits:
      // The unit index is stored first, then execution falls through to store the number the same
      // way as kNumber.
      s.*row.unit = qobject_cast<QComboBox*>(Control(row.id + 1))->currentIndex();
      [[fallthrough]];
    case RowKind::kNumber:
      s.*row.number = LeadingInteger(qobject_cast<QLineEdit*>(control)->text());
      break;
    case RowKind::kSlider:
      // The spin box is read; the slider's position is not.
      s.*row.number = qobject_cast<QSpinBox*>(Control(row.id + 1))->value();
      break;
    case RowKind::kReal:
      s.*row.real =
          static_cast<float>(static_cast<GammaSpinBox*>(Control(row.id + 1))->Hundredths() / 100.0);
      break;
    case RowKind::kSwatch:
      // The field is parsed and formatted again, so the stored text takes ColorText's form.
      s.*row.text =
          ColorText(ColorFromText(FromQt(qobject_cast<QLineEdit*>(Control(row.id + 1))->text())));
      break;
    case RowKind::kText:
    case RowKind::kImagePath:
      s.*row.text = CleanedText(qobject_cast<QLineEdit*>(control)->text());
      break;
    case RowKind::kFontList:
      // Only the selected name is stored; the list setting keeps what FillRow left in it.
      s.*row.text = FromQt(list->currentText());
      break;
    case RowKind::kColorList:
      // With no selection, the stored colour is left unchanged.
      if (list->currentIndex() >= 0) s.*row.text = ColorText(list->currentData().value<QColor>());
      break;
    case RowKind::kDepth:
      // Formats without a depth setting are skipped. "Auto" (index 0) and no selection (-1) both
      // store 0; any other entry stores its leading integer, so "24" stores 24.
      if (int* depth = MutableDepthSetting(s, row.format)) {
        *depth = list->currentIndex() > 0 ? LeadingInteger(list->currentText()) : 0;
      }
      break;
    case RowKind::kDate:
      s.file_timestamp_custom = kEpoch.secsTo(qobject_cast<QDateTimeEdit*>(control)->dateTime());
      break;
    case RowKind::kTheme:
      break;  // with the icon size, before every other row
    case RowKind::kInputFormat:
      s.input_format = SelectedFormat(list, kInputExtensions);
      break;
    case RowKind::kOutputFormat:
      s.output_format = SelectedFormat(list, kOutputExtensions);
      break;
  }
}

void PreferencesWindow::ReadBack() {
  ConversionSettings& s = session_.settings;
  // A new theme reloads every picture; a new icon size only the toolbar's.
  const std::string theme = SelectedThemeKey();
  // Control 27 is read as the icon-size list, and its index is compared with ui_size.
  const int size = qobject_cast<QComboBox*>(Control(27))->currentIndex();
  if (size != s.ui_size) result_.reload = InterfaceReload::kToolbarIcons;
  // This is assigned after the icon check, so when both change the larger reload, kAllPictures,
  // wins.
  if (theme != s.ui_theme) result_.reload = InterfaceReload::kAllPictures;
  s.ui_theme = theme;
  ForEachRow([this](const PreferenceRow& row) { ReadRow(row); });
  // This runs after the rows because it reads the brightness, contrast, gamma and invert values
  // they just stored. Brightness 0, contrast 0, gamma 1.0 and invert 0 give 0.
  s.do_color_correction =
      (s.brightness != 0 || s.contrast != 0 || s.gamma != 1.0f || s.invert != 0) ? 1 : 0;
}

// Reads the controls, saves to the path held in the settings, marks the result stored and closes;
// Run then returns result_.
void PreferencesWindow::Accept() {
  ReadBack();
  SaveSettingsFile(session_.settings.settings_file_path, session_.settings);
  result_.stored = true;
  done(Accepted);
}

// Does nothing if the user declines. Otherwise the window's current edits are not read back: the
// defaults are saved as they are, and the dialog closes as accepted.
void PreferencesWindow::ResetToDefaults() {
  if (!session_.prompts->AskYesNo(this, UiText("Msg", "Reset to Defaults"),
                                  UiText("Msg", "Ask reset to defaults"))) {
    return;
  }
  ConversionSettings& s = session_.settings;
  ResetSettingsToDefaults(s, false);  // keeps the settings file's path
  PlaceWindowAtDefaultOnPrimaryScreen(s);
  // Compared with what the window shows: a default the user had already picked needs no reload.
  if (qobject_cast<QComboBox*>(Control(27))->currentIndex() != s.ui_size) {
    result_.reload = InterfaceReload::kToolbarIcons;
  }
  if (SelectedThemeKey() != s.ui_theme) result_.reload = InterfaceReload::kAllPictures;
  SaveSettingsFile(s.settings_file_path, s);
  result_.stored = true;
  done(Accepted);
}

}  // namespace tavrosine

#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/desktop_session.h"
#include "ui/picture_maps.h"
#include "ui/preferences/preference_rows.h"
#include "ui/themes/theme_list.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace tavrosine {

// What the main window rebuilds once the preferences were stored.
enum class InterfaceReload {
  kNone,
  kAllPictures,   // a new theme: every themed picture
  kToolbarIcons,  // a new icon size: the toolbar alone
};

// The page of the output formats' options, which the Output Format Options button opens.
inline constexpr int kOutputPage = 3;

struct PreferencesResult {
  bool stored = false;  // OK, or Defaults confirmed
  InterfaceReload reload = InterfaceReload::kNone;
};

// Window 1: every option on nine pages. The controls are the edited state; OK reads them
// all back into the settings, saves the settings file and lets the main window re-apply
// its interface; Cancel, Escape and the close box keep the settings as they were.
class PreferencesWindow : public QDialog {
 public:
  // `themes`: the installed themes the theme list offers, sorted by key without regard to case.
  PreferencesWindow(QWidget* owner, DesktopSession& session, const PictureMaps& pictures,
                    std::vector<ThemeChoice> themes);

  // Opens on page `page` (0: General) and waits until the window closes.
  PreferencesResult Run(int page = 0);

  void ShowPage(int index);
  // The control with the given id (labels are id − 1 of their control); null when none.
  QWidget* Control(int id) const;

 protected:
  void reject() override;

 private:
  // Building (preferences_window.cpp, preference_row_widgets.cpp).
  QWidget* BuildPage(const PreferencePage& page);
  QWidget* BuildContainer(QWidget* parent, const QRect& geometry, int id, int inner_height,
                          std::span<const PreferenceRow> rows);
  void BuildRow(QWidget* parent, const PreferenceRow& row, int index);
  void Register(QWidget* widget, int id);
  void ConnectRules();
  void ApplyRules();
  void ShowFormatPanels();

  // Filling and reading back (preferences_fill.cpp).
  void Fill(int page);
  void FillRow(const PreferenceRow& row);
  void ReadBack();
  void ReadRow(const PreferenceRow& row);
  void Accept();
  void ResetToDefaults();
  std::string SelectedThemeKey() const;
  template <typename Visit>
  void ForEachRow(Visit visit) const;

  // Pickers (preference_pickers.cpp).
  void PickSwatchColor(int id);
  void PickListColor(const PreferenceRow& row);
  void PickFont(const PreferenceRow& row);
  void PickImage(int id);
  void FillColorList(QComboBox* list, const std::string& colours);

  DesktopSession& session_;
  const PictureMaps& pictures_;
  std::vector<ThemeChoice> themes_;        // all installed, sorted
  std::vector<ThemeChoice> shown_themes_;  // those with a name, as the list shows them
  std::map<int, QWidget*> controls_;
  std::vector<QWidget*> pages_;
  QTreeWidget* sections_ = nullptr;
  QLabel* page_title_ = nullptr;
  PreferencesResult result_;
};

}  // namespace tavrosine

/*
 * Holds the constant tables of main-window commands and the layouts of the menu bar, list popup
 * and main toolbar, handed out as spans over constexpr arrays. Each command row pairs a Command id
 * with the name of its picture, its menu text key and its shortcut. Layouts list command ids, with
 * kMenuSeparator marking separators. FindCommand looks rows up by id.
 */
#include "ui/commands.h"

#include <algorithm>

namespace tavrosine {
namespace {

// Not every Command has a row here: kCommandSelectFiles and kCommandSelectFolder are absent, so
// FindCommand gives null for them. "Preview" is not in BuiltInIconNames, so BuiltInIcon gives it a
// null icon.
constexpr CommandRow kCommands[] = {
    {kCommandNew, "New", "New", "Ctrl+N"},
    {kCommandExit, "Exit", "Exit", "Alt+X"},
    {kCommandAdd, "Add", "Select Input Files", ""},
    {kCommandOutFolder, "OutFolder", "Select Output Folder", ""},
    {kCommandOutFormat, "OutFormat", "Output Format Options", ""},
    {kCommandImportFiles, "ImportFiles", "Import Input Files", ""},
    {kCommandExportFiles, "ExportFiles", "Export Input Files", ""},
    {kCommandCopy, "Copy", "Copy", "Ctrl+C"},
    {kCommandDelete, "Delete", "Delete", "Ctrl+Del"},
    {kCommandSelectAll, "SelectAll", "Select All", "Ctrl+A"},
    {kCommandConvert, "Convert", "Convert", "F5"},
    {kCommandCustomConverter, "CustomConverter", "Custom Converter", ""},
    {kCommandPreferences, "Preferences", "Preferences", ""},
    {kCommandHelp, "Help", "Manual", "F1"},
    {kCommandEmail, "Email", "Send Feedback", ""},
    {kCommandWeb, "Web", "Visit Homepage", ""},
    {kCommandUpdates, "Updates", "Check For New Version", ""},
    {kCommandAbout, "About", "About", ""},
    {kCommandPreview, "Preview", "Preview", "F3"},
};

constexpr int kSep = kMenuSeparator;
constexpr int kFileMenu[] = {kCommandNew,         kSep, kCommandAdd,
                             kCommandOutFolder,   kSep, kCommandImportFiles,
                             kCommandExportFiles, kSep, kCommandExit};
constexpr int kEditMenu[] = {kCommandCopy, kCommandDelete, kSep, kCommandSelectAll};
constexpr int kViewMenu[] = {kCommandPreview};
constexpr int kConverterMenu[] = {kCommandConvert, kSep, kCommandCustomConverter, kSep,
                                  kCommandPreferences};
constexpr int kHelpMenu[] = {kCommandHelp,    kSep, kCommandEmail, kCommandWeb,
                             kCommandUpdates, kSep, kCommandAbout};
// Menus are listed in menu-bar order. Each items span refers to a static array above, so the spans
// stay valid for the whole run.
constexpr MenuRow kMenuBar[] = {{"File", kFileMenu},
                                {"Edit", kEditMenu},
                                {"View", kViewMenu},
                                {"Converter", kConverterMenu},
                                {"Help", kHelpMenu}};
// The list popup holds the same items as the Edit menu.
constexpr int kListPopup[] = {kCommandCopy, kCommandDelete, kSep, kCommandSelectAll};
constexpr int kMainToolbar[] = {
    kCommandNew,         kCommandAdd,   kCommandOutFolder, kSep,
    kCommandPreferences, kSep,          kCommandConvert,   kSep,
    kCommandHelp,        kCommandEmail, kCommandWeb,       kCommandUpdates};

}  // namespace

std::span<const CommandRow> Commands() { return kCommands; }

const CommandRow* FindCommand(int id) {
  // Linear search comparing each row's id with the int.
  const auto* row = std::ranges::find(kCommands, id, &CommandRow::id);
  // An id with no row, including the separator value −1, gives null.
  return row == std::end(kCommands) ? nullptr : row;
}

// Each of these returns a span over a static array, so callers may keep it.
std::span<const MenuRow> MenuBarLayout() { return kMenuBar; }
std::span<const int> ListPopupLayout() { return kListPopup; }
std::span<const int> MainToolbarLayout() { return kMainToolbar; }

}  // namespace tavrosine

#pragma once

#include <span>
#include <string_view>

namespace tavrosine {

// Every action of the main window is a numbered command; the number travels with its
// QAction, menu item, toolbar button and shortcut.
enum Command : int {
  kCommandNew = 0,
  kCommandExit = 3,
  kCommandAdd = 4,
  kCommandSelectFiles = 5,
  kCommandSelectFolder = 6,
  kCommandOutFolder = 7,
  kCommandOutFormat = 8,
  kCommandImportFiles = 9,
  kCommandExportFiles = 10,
  kCommandCopy = 11,
  kCommandDelete = 12,
  kCommandSelectAll = 13,
  kCommandConvert = 14,
  kCommandCustomConverter = 16,
  kCommandPreferences = 17,
  kCommandHelp = 18,
  kCommandEmail = 21,
  kCommandWeb = 22,
  kCommandUpdates = 23,
  kCommandAbout = 24,
  kCommandPreview = 25,
};

struct CommandRow {
  Command id;
  std::string_view name;      // also the name of its picture
  std::string_view menu_key;  // group "Menu": its menu text and tooltip
  std::string_view shortcut;  // "" when it has none
};

std::span<const CommandRow> Commands();
const CommandRow* FindCommand(int id);

// A menu of the menu bar: its title key (group "Menu") and its items, where
// kMenuSeparator stands for a separator line.
inline constexpr int kMenuSeparator = -1;
struct MenuRow {
  std::string_view title_key;
  std::span<const int> items;
};
std::span<const MenuRow> MenuBarLayout();
std::span<const int> ListPopupLayout();
std::span<const int> MainToolbarLayout();

}  // namespace tavrosine

#pragma once

#include <QRect>
#include <array>

namespace tavrosine {

// Where the main window's controls go for a given size. The inner height counts the menu
// bar; menu, toolbar and status heights are what the toolkit reports for them.
struct MainLayoutInput {
  int inner_width = 0;
  int inner_height = 0;
  int menu_height = 0;
  int toolbar_height = 0;
  int status_height = 0;
  int preview_width = 0;  // 0 while the preview is hidden
};

// Rectangles in the content panel's coordinates (the panel itself in the window's). A shown
// preview takes `preview_width` at the right: everything else is laid out as in a window that
// much narrower.
struct MainLayout {
  QRect content_panel;
  QRect file_list;
  int file_list_column_width = 0;
  QRect output_folder_label;
  QRect output_folder_box;  // its height stays the toolkit's own
  QRect output_folder_button;
  QRect output_format_label;
  QRect output_format_box;
  QRect format_options_button;
  QRect convert_button;
  QRect preview;  // empty while the preview is hidden
};

MainLayout LayoutMainWindow(const MainLayoutInput& in);

// How the list's columns share `total` (the layout's file_list_column_width): format, size and
// status get their `natural` widths while together they take at most 60 % of it, and shares of
// that 60 % in proportion to them otherwise; the file name column gets the rest.
std::array<int, 4> ListColumnWidths(int total, const std::array<int, 3>& natural);

}  // namespace tavrosine

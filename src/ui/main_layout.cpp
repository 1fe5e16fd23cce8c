#include "ui/main_layout.h"

#include <algorithm>

namespace tavrosine {

// The list and both boxes share the width left of the Convert button; the two label/box
// pairs sit at the bottom, the Convert button at the top right.
MainLayout LayoutMainWindow(const MainLayoutInput& in) {
  const int w = in.inner_width - in.preview_width;
  const int h = in.inner_height - in.menu_height - in.toolbar_height - in.status_height;
  MainLayout layout;
  layout.content_panel = QRect(0, in.toolbar_height, in.inner_width, h - 10);
  if (in.preview_width > 0) layout.preview = QRect(w, 10, in.preview_width - 10, h - 30);
  layout.file_list = QRect(10, 10, w - 130, h - 109);
  layout.file_list_column_width = w - 160;
  layout.output_folder_label = QRect(10, h - 94, 380, 20);
  layout.output_folder_box = QRect(10, h - 79, w - 130, 0);
  layout.output_folder_button = QRect(w - 114, h - 80, 24, 24);
  layout.output_format_label = QRect(10, h - 54, 380, 20);
  layout.output_format_box = QRect(10, h - 39, w - 130, 0);
  layout.format_options_button = QRect(w - 114, h - 40, 24, 24);
  layout.convert_button = QRect(w - 110, 10, 100, 100);
  return layout;
}

std::array<int, 4> ListColumnWidths(int total, const std::array<int, 3>& natural) {
  total = std::max(total, 0);
  const int wanted = natural[0] + natural[1] + natural[2];
  const int room = total * 60 / 100;
  std::array<int, 4> widths{};
  int others = 0;
  for (size_t i = 0; i < natural.size(); ++i) {
    widths[i + 1] = wanted <= room || wanted <= 0 ? natural[i] : natural[i] * room / wanted;
    others += widths[i + 1];
  }
  widths[0] = std::max(total - others, 0);
  return widths;
}

}  // namespace tavrosine

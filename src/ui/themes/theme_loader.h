#pragma once

#include "settings/conversion_settings.h"
#include "ui/picture_maps.h"
#include "ui/themes/theme_list.h"

namespace tavrosine {

// Which picture maps a theme load replaces.
struct ThemeMaps {
  bool buttons = false;
  bool menu_icons = false;
  bool toolbar_icons = false;
};

// Loads the pictures of the theme in use (key "UI Theme") into the chosen maps: buttons from
// section "Buttons" at 16 pixels, menu icons from "Icons" at 16, toolbar icons from "Icons" at
// IconSize of "UI Size". A theme that is not installed gives way to the one `list` entered
// last, which then becomes "UI Theme". Pictures the theme lacks, and everything when its
// archive cannot be read, stay as they were.
void LoadTheme(const ThemeList& list, ConversionSettings& settings, PictureMaps& pictures,
               ThemeMaps maps);

}  // namespace tavrosine

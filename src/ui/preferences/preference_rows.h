#pragma once

#include <span>
#include <string_view>

#include "settings/conversion_settings.h"

namespace tavrosine {

// What a row of the preferences window edits and with which controls. Every row has a
// label (control id − 1), its main control (id) and for two-part kinds a second control
// (id + 1: unit list, spin box, colour field, "..." button).
enum class RowKind {
  kList,          // drop-down list; the setting is the entry's index
  kLanguage,      // the one language, stored as "en"
  kCheck,         // check box
  kNumber,        // digits-only field and its one fixed unit entry
  kNumberUnits,   // digits-only field and a unit list that is a setting of its own
  kSlider,        // slider and spin box over one range
  kReal,          // slider in hundredths, spin box showing the value with two decimals
  kSwatch,        // colour button and read-only RRGGBB field
  kText,          // text field
  kImagePath,     // text field and "..." picking a picture file
  kFontList,      // the "Fonts" list and "..." for the font chooser
  kColorList,     // a list of colours with swatches and "..." for the colour chooser
  kDepth,         // bits per pixel of one output format: "Auto" and the format's depths
  kDate,          // local date and time
  kTheme,         // the installed themes
  kInputFormat,   // the input format selector
  kOutputFormat,  // the output format selector
};

using ConversionSettingsInt = int ConversionSettings::*;
using ConversionSettingsText = std::string ConversionSettings::*;
using ConversionSettingsReal = float ConversionSettings::*;

struct PreferenceRow {
  RowKind kind;
  std::string_view label_key;  // group "Preferences"
  int id;
  ConversionSettingsInt number = nullptr;  // the setting of lists, checks, numbers, sliders
  ConversionSettingsText text = nullptr;   // of texts, colours, fonts, the selected list colour
  ConversionSettingsText list = nullptr;   // the colours or fonts a list offers
  ConversionSettingsInt unit = nullptr;    // kNumberUnits: the unit setting
  std::span<const std::string_view> entries = {};  // list entries, or the fixed unit entry
  std::string_view format = {};                    // kDepth: the output extension
  ConversionSettingsReal real = nullptr;           // kReal: the setting
};

// What a slider row offers: its setting's range (a real's in hundredths).
struct SliderRange {
  int minimum = 0;
  int maximum = 0;
};
SliderRange SliderRangeOf(const PreferenceRow& row);

// A part of a page shown only while a list of the page selects it.
struct PreferencePanel {
  int id;
  std::string_view format;  // input or output format it belongs to; "" for the type lists
  int inner_height;         // > 0: a scroll area with that inner height
  std::span<const PreferenceRow> rows;
};

struct PreferencePage {
  std::string_view key;  // group "Preferences": the section entry and the page title
  int id;
  int inner_height;  // > 0: the page is a scroll area with that inner height
  std::span<const PreferenceRow> rows;
  std::span<const PreferencePanel> panels;
};

std::span<const PreferencePage> PreferencePages();

// Controls that follow another control: while the trigger's state (a list's index, a check
// box's 0/1) passes `when`, controls first…last are enabled (or shown), otherwise not.
struct DependencyRule {
  int trigger;
  int first;
  int last;
  bool (*when)(int state);
  bool shows;  // shown/hidden rather than enabled/disabled
};
std::span<const DependencyRule> DependencyRules();

}  // namespace tavrosine

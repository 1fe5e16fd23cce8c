/*
 * Builds the usage text shown when no window can open, one output line per template line and in
 * the same order. Each line passes through FillPlaceholders with the program name and, where the
 * line needs one, a file extension: the three input examples each draw an extension at random, and
 * the -c example takes the first output extension. WithRange then puts the accepted range of the
 * option's setting, looked up in the command-line option table, wherever a line holds "%range%".
 */
#include "app/help_text.h"

#include <algorithm>
#include <random>

#include "base/messages.h"
#include "base/text.h"
#include "settings/formats.h"
#include "settings/settings_table.h"

namespace tavrosine {
namespace {

// Placeholders: "%s1%" is the program name, "%s2%" an extension and "%range%" an option's range.
// The indices below point into this array, so inserting or removing a line means moving them too.
constexpr std::string_view kHelpTemplate[] = {
    " ",
    "Usage: %s1% -i <filename> [options]",
    " ",
    "  %s1% -i example.%s2%",
    "  %s1% -i /tmp/example.%s2%",
    "  %s1% -i /tmp/example.%s2% -o ~/converted",
    "  %s1% -i /tmp/filelist.txt",
    "  %s1% -i /tmp/ -o ~/converted --jpg-quality=95",
    "  %s1% -i /tmp/ -o ~/converted -c %s2% --jpg-quality=95",
    " ",
    "Options:",
    " ",
    "  -h, -?, --help            Display this help and exit",
    "  -i FILE, --input=FILE     Set input file/list/folder",
    "  -o PATH, --output=PATH    Set output folder",
    "  -c STR, --conversion=STR  Set output extension, STR = (jpg | bmp | ...)",
    " ",
    "Advanced options:",
    " ",
    "  --width=NUM               Set output image width",
    "  --height=NUM              Set output image height",
    "  --filename-mask=STR       Define output filename format",
    "  --flip-horizontal         Flip output image horizontally",
    "  --flip-vertical           Flip output image vertically",
    "  --brightness=NUM          Set output image brightness, NUM = %range%",
    "  --contrast=NUM            Set output image contrast, NUM = %range%",
    "  --gamma=NUM               Set output image gamma, NUM = %range%",
    "  --invert                  Invert output image",
    "  --greyscale               Greyscale output image",
    "  --profile=FILE            Set configuration file with required settings",
    "    ...                     Refer documentation for all available options",
    " ",
    "Other options:",
    " ",
    "  -q, --quiet               Don't print status messages to stdout",
    "  -d, --debug               Print debug information to stdout",
    "  -p, --pause               Pause at exit",
    "  -v, --version             Display version information and exit",
};

// Lines 4 to 6 show an input extension picked at random, line 9 the first output one.
constexpr size_t kRandomInputLines[] = {3, 4, 5};
// Index 8 is the "-c %s2%" line, where the extension has to be one the program writes.
constexpr size_t kOutputExampleLine = 8;

std::string_view RandomInputExtension() {
  // Seeded once per process. Each call draws independently, so the three input examples may show
  // different extensions.
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, std::size(kInputExtensions) - 1);
  return kInputExtensions[pick(generator)];
}

// "%range%" in an option's line stands for the range its setting accepts.
std::string WithRange(std::string line) {
  const size_t at = line.find("%range%");
  if (at == std::string::npos) return line;
  // For "  --brightness=NUM ..." this takes "--brightness" and upper-cases it to "--BRIGHTNESS",
  // the form FindOption is asked for. An option that is not found has its placeholder replaced by
  // nothing.
  const size_t start = line.find("--");
  const std::string option = ToUpperAscii(line.substr(start, line.find('=', start) - start));
  const SettingRow* row = FindOption(option, OptionSource::kCommandLine);
  return line.replace(at, std::string_view("%range%").size(), row ? RangeText(*row) : "");
}

}  // namespace

std::vector<std::string> HelpLines(std::string_view program_name) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < std::size(kHelpTemplate); ++i) {
    std::string_view extension;
    if (std::ranges::find(kRandomInputLines, i) != std::end(kRandomInputLines)) {
      extension = RandomInputExtension();
    } else if (i == kOutputExampleLine) {
      extension = kOutputExtensions[0];
    }
    lines.push_back(WithRange(FillPlaceholders(kHelpTemplate[i], program_name, extension)));
  }
  return lines;
}

}  // namespace tavrosine

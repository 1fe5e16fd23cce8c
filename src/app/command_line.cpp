/*
 * Turns a console parameter list into settings, job details, inputs, warnings and at most one
 * error, then runs the batch. RunConsoleFrontEnd answers version and help requests before any
 * parsing. It hands everything else to ParseParameters, which walks the parameters once and stops
 * at the first error. ParseParameters applies each option to its settings as it comes, so later
 * parameters are applied after earlier ones and after any --profile before them. OptionName and
 * OptionValue are the shared readers of a single parameter. Other code calls them too, so their
 * forms (uppercase name, text after '=') must stay stable.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/help_text.h"
#include "app/option_warnings.h"
#include "base/messages.h"
#include "base/text.h"
#include "base/vendor.h"
#include "engine/console_batch.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "settings/conversion_settings.h"
#include "settings/job_state.h"
#include "settings/profile.h"
#include "settings/settings_table.h"

namespace tavrosine {
namespace {

// The one error text for every missing or refused value; error_detail carries the specifics.
constexpr std::string_view kWrongParameters = "Incorrect number of parameters";

// The options this front end handles itself, besides the settings table's.
constexpr std::string_view kFrontEndOptions[] = {
    "-i",      "--input", "-o",      "--output", "-c",      "--conversion", "-d",
    "--debug", "-q",      "--quiet", "-p",       "--pause", "--profile"};
// Commands understood only as the first parameter.
constexpr std::string_view kFirstOnly[] = {"-V", "--VERSION", "-H", "-?", "--HELP", "-T", "-U"};

// Lowercase spellings of every option, passed to UnknownOptionWarning so it can compare an unknown
// parameter against them.
std::vector<std::string> KnownOptions() {
  std::vector<std::string> known(std::begin(kFrontEndOptions), std::end(kFrontEndOptions));
  for (const SettingRow& row : SettingsTable()) {
    if (!row.option.empty()) known.push_back(ToLowerAscii(row.option));
  }
  return known;
}

// A value for -i, -o or -c: the next parameter in the short form (consumed), the text
// after "=" in the long form. Empty, or beginning with "-", is no value; `detail` says which.
std::optional<std::string> PathValue(const std::vector<std::string>& args, size_t& i,
                                     std::string& detail) {
  const std::string written(TrimSpaces(args[i]));
  // OptionName is uppercase, so "--" decides the form. "-o out" is short and takes the next
  // parameter; "--output=out" is long.
  const bool short_form = !StartsWith(OptionName(args, i), "--");
  if (!short_form && written.find('=') == std::string::npos) {
    detail = written + " needs its value after '=' (" + written + "=VALUE)";
    return std::nullopt;
  }
  // The short form advances i even when the value is then refused. Past the end, OptionValue
  // returns empty, e.g. a trailing "-o" gives "needs a value as the next parameter".
  const std::string value = short_form ? OptionValue(args, ++i) : OptionValue(args, i);
  if (!value.empty() && value.front() != '-') return value;
  detail = value.empty() ? short_form ? written + " needs a value as the next parameter"
                                      : written + " needs a value after '='"
                         : written + " needs a value, and '" + value +
                               "' begins with '-' (name such a file ./" + value + ")";
  return std::nullopt;
}

// A value after "=": non-empty and not beginning with "--" (so --brightness=-40 works).
std::optional<std::string> LongValue(const std::vector<std::string>& args, size_t i,
                                     std::string& detail) {
  const std::string written(TrimSpaces(args[i]));
  const std::string option = ToLowerAscii(OptionName(args, i));
  if (written.find('=') == std::string::npos) {
    detail =
        option + " needs its value after '=' (" + option + "=VALUE), not as the next parameter";
    return std::nullopt;
  }
  const std::string value = OptionValue(args, i);
  // Only "--" is refused, so "--brightness=-40" gives "-40". "--brightness=--x" fails, and so does
  // "--brightness=".
  if (!value.empty() && !StartsWith(value, "--")) return value;
  detail = value.empty() ? option + " needs a value after '='"
                         : written + ": a value may not begin with '--'";
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseParameters(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  ResetSettingsToDefaults(parsed.settings, /*console_run=*/true);
  JobState& job = parsed.job;
  const std::vector<std::string> known = KnownOptions();
  bool options_ended = false;
  auto fail = [&parsed](std::string_view error) { parsed.error = error; };
  // The loop ends as soon as fail() sets an error, so later parameters are neither applied nor
  // warned about.
  for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const std::string name = OptionName(args, i);
    const std::string written(TrimSpaces(args[i]));
    // Every other parameter names an input, as -i does.
    if (options_ended || name.empty()) {
      // After "--" the parameter is taken untrimmed and may begin with '-'. Before it, a parameter
      // not beginning with '-' is trimmed by OptionValue.
      parsed.inputs.push_back(options_ended ? args[i] : OptionValue(args, i));
      continue;
    }
    if (written == "--") {
      options_ended = true;
    } else if (name == "-I" || name == "--INPUT") {
      // Only -i marks a console run. Bare inputs alone leave console_run false, so
      // RunConsoleFrontEnd then returns no exit code.
      job.console_run = true;
      const auto value = PathValue(args, i, parsed.error_detail);
      value ? parsed.inputs.push_back(*value) : fail(kWrongParameters);
    } else if (name == "-O" || name == "--OUTPUT") {
      const auto value = PathValue(args, i, parsed.error_detail);
      // void() gives both branches of the conditional the same type.
      value ? void(job.output_folder = *value) : fail(kWrongParameters);
    } else if (name == "-C" || name == "--CONVERSION") {
      const auto value = PathValue(args, i, parsed.error_detail);
      value ? void(job.output_extension = *value) : fail(kWrongParameters);
    } else if (name == "-D" || name == "--DEBUG") {
      job.debug = "DEBUG";
    } else if (name == "-Q" || name == "--QUIET") {
      parsed.quiet = true;
    } else if (name == "-P" || name == "--PAUSE") {
      parsed.pause = true;
    } else if (name == "--PROFILE") {
      const auto value = LongValue(args, i, parsed.error_detail);
      if (!value) {
        fail(kWrongParameters);
      } else if (std::string problem; !ApplyProfile(*value, parsed.settings, &problem)) {
        fail("Invalid profile file");
        parsed.error_detail = "profile '" + *value + "' " + problem;
      }
    } else if (const SettingRow* row = FindOption(name, OptionSource::kCommandLine)) {
      const bool has_value = written.find('=') != std::string::npos;
      std::optional<std::string> value;
      if (row->kind == ValueKind::kFlag) {
        // A flag takes no value. Its whole text, or the part after '=', still goes to
        // ValueWarning, with has_value telling whether '=' was written.
        ApplyOptionValue(parsed.settings, *row, {}, OptionSource::kCommandLine);
        value = OptionValue(args, i);
      } else if ((value = LongValue(args, i, parsed.error_detail))) {
        ApplyOptionValue(parsed.settings, *row, *value, OptionSource::kCommandLine);
      } else {
        fail(kWrongParameters);
        // Skips ValueWarning, which would dereference an empty value.
        continue;
      }
      if (auto warning = ValueWarning(written, *row, *value, has_value, parsed.settings)) {
        parsed.warnings.push_back(std::move(*warning));
      }
    } else if (std::ranges::find(kFirstOnly, name) != std::end(kFirstOnly)) {
      // At position 0 these were either handled by RunConsoleFrontEnd or pass here without a
      // warning.
      if (i > 0) {
        parsed.warnings.push_back("Warning: " + written +
                                  ": understood only as the first parameter, ignored");
      }
    } else {
      parsed.warnings.push_back(UnknownOptionWarning(written, known));
    }
  }
  // An empty parameter (a variable that was not set) would otherwise name the current folder.
  if (job.console_run && parsed.error.empty() &&
      std::ranges::find(parsed.inputs, "") != parsed.inputs.end()) {
    fail(kWrongParameters);
    parsed.error_detail = "an empty parameter names no input";
  }
  return parsed;
}

namespace {

void PrintWarnings(const ParsedCommandLine& parsed, ConsoleOutput& console) {
  for (const std::string& warning : parsed.warnings) console.ErrorLine(warning);
}

}  // namespace

std::string OptionName(const std::vector<std::string>& args, size_t i) {
  if (i >= args.size()) return {};
  const std::string_view text = TrimSpaces(args[i]);
  // " --Output=x " gives "--OUTPUT". A short option keeps all its text, so "-ofile" gives "-OFILE"
  // and matches no short option. A parameter without a leading '-' gives an empty name.
  if (StartsWith(text, "--")) return ToUpperAscii(text.substr(0, text.find('=')));
  if (StartsWith(text, "-")) return ToUpperAscii(text);
  return {};
}

std::string OptionValue(const std::vector<std::string>& args, size_t i) {
  if (i >= args.size()) return {};
  const std::string_view text = TrimSpaces(args[i]);
  const size_t equals = text.find('=');
  if (StartsWith(text, "--") && equals != std::string_view::npos) {
    // Only the first '=' splits, so "--output=a=b" gives "a=b".
    return std::string(text.substr(equals + 1));
  }
  // For a short option or a plain parameter the value is the whole trimmed text, e.g. "-o" gives
  // "-o".
  return std::string(text);
}

std::optional<int> RunConsoleFrontEnd(const std::vector<std::string>& args,
                                      const std::string& program_name, BatchCounters& counters,
                                      ConsoleOutput& console) {
  // With no parameters there is nothing to run here, so no exit code is returned.
  if (args.empty()) return std::nullopt;

  // Commands recognised only as the first parameter.
  const std::string first = OptionName(args, 0);
  if (first == "-V" || first == "--VERSION") {
    SetConsoleTitle(TitleText());
    console.Line(VersionText(kVersionNumber));
    return kExitSuccess;
  }
  if (first == "-H" || first == "-?" || first == "--HELP") {
    SetConsoleTitle(TitleText());
    for (const std::string& line : HelpLines(program_name)) console.Line(line);
    return kExitSuccess;
  }

  ParsedCommandLine parsed = ParseParameters(args);
  // Errors stop before any batch: warnings go to the error stream, the error line to normal
  // output, and the detail to the error stream.
  if (!parsed.error.empty()) {
    SetConsoleTitle(TitleText());
    PrintWarnings(parsed, console);
    console.Line("Error: " + parsed.error);
    if (!parsed.error_detail.empty()) console.ErrorLine(parsed.error_detail);
    if (parsed.pause) WaitForKey();
    return kExitNotStarted;
  }
  // No -i means no console run: nothing is printed, not even the warnings, and no exit code is
  // returned.
  if (!parsed.job.console_run) return std::nullopt;

  SetConsoleTitle(TitleText());
  PrintWarnings(parsed, console);
  // -q hides only the banner; warnings were printed just above regardless.
  if (!parsed.quiet) {
    console.Line(TitleText());
    console.Line(kBannerNotice);
    console.Line(kVendorWebAddress);
    console.Line(" ");
  }
  const int exit_code =
      RunConsoleBatch(parsed.settings, parsed.job, parsed.inputs, parsed.quiet, counters, console);
  // The pause comes after the batch so its output stays readable in a console window that would
  // otherwise close.
  if (parsed.pause) {
    console.Line("Press any key to exit.");
    WaitForKey();
  }
  return exit_code;
}

}  // namespace tavrosine

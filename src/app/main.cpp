#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/help_text.h"
#include "base/messages.h"
#include "engine/output_naming.h"
#include "engine/qt_module.h"
#include "platform/console.h"
#include "platform/display.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

tavrosine::BatchCounters* interruptible_batch = nullptr;

// The first Ctrl+C finishes the file in hand and stops; a second one ends the process.
// SIGTERM, and SIGHUP when the terminal closes, do the same.
void OnInterrupt(int signal_number) {
  if (interruptible_batch != nullptr) {
    interruptible_batch->stop_signal = signal_number;
    interruptible_batch->running = false;
  }
  std::signal(signal_number, SIG_DFL);
}

std::string ProgramName(const char* argv0) {
  return tavrosine::StripExtension(tavrosine::FileNamePart(argv0 != nullptr ? argv0 : "tavrosine"));
}

// The Qt module with the desktop front end in it; null (and the reason) when it is missing or
// the program was built without the desktop.
const tavrosine::QtModule* DesktopModule(std::string& error) {
  const tavrosine::QtModule* module = tavrosine::LoadQtModule(error);
  if (module != nullptr && module->run_desktop == nullptr) {
    error = "this program was built without its desktop front end";
    return nullptr;
  }
  return module;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program_name = ProgramName(argc > 0 ? argv[0] : nullptr);

  tavrosine::BatchCounters counters;
  interruptible_batch = &counters;
  for (const int stop_signal : kStopSignals) std::signal(stop_signal, OnInterrupt);

  tavrosine::ConsoleOutput console(std::cout, std::cerr);
  console.EscapeControlsOnTerminals(tavrosine::OutputStreamIsTerminal(),
                                    tavrosine::ErrorStreamIsTerminal());
  std::string module_error;
  // The installer's command, recognised in first place only and before any option is read.
  // Without a display nobody could answer the uninstall page: the installer goes on.
  if (tavrosine::OptionName(args, 0) == "-U") {
    if (!tavrosine::CanShowWindows()) return 0;
    const tavrosine::QtModule* module = DesktopModule(module_error);
    return module != nullptr ? module->run_uninstall(argc, argv) : 0;
  }
  if (const std::optional<int> exit_code =
          tavrosine::RunConsoleFrontEnd(args, program_name, counters, console)) {
    // Lines that never reached standard output leave a run that cannot count as done.
    if (const std::string error = console.OutputError(); !error.empty()) {
      console.ErrorLine("Error: " +
                        tavrosine::FillPlaceholders(
                            tavrosine::LookUpText("Msg", "Unable to write output"), error));
      return *exit_code == tavrosine::kExitSuccess ? tavrosine::kExitSomeFilesFailed : *exit_code;
    }
    return *exit_code;
  }
  // The Qt module and Qt itself are loaded only from here on: console runs never need them.
  if (tavrosine::OptionName(args, 0) == "-T") {
    if (const tavrosine::QtModule* module = DesktopModule(module_error)) {
      return module->run_screenshots(argc, argv, tavrosine::OptionValue(args, 1));
    }
  } else if (tavrosine::CanShowWindows()) {
    if (const tavrosine::QtModule* module = DesktopModule(module_error)) {
      // Paths given without -i are queued, as a file manager's "Open with" passes them.
      std::vector<std::string> paths;
      for (const std::string& arg : args) {
        if (!arg.empty() && arg.front() != '-') paths.push_back(arg);
      }
      // Ctrl+C, SIGTERM and SIGHUP now close the window, which saves the settings.
      for (const int stop_signal : kStopSignals) std::signal(stop_signal, SIG_DFL);
      return module->run_desktop(argc, argv, paths);
    }
  }
  // No window can be shown here: explain how to use the console front end.
  if (!module_error.empty())
    console.ErrorLine("Error: Unable to open the window (" + module_error + ")");
  for (const std::string& line : tavrosine::HelpLines(program_name)) console.Line(line);
  return module_error.empty() ? 0 : 1;
}

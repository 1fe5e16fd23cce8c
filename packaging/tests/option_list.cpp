// Lists every command-line option the program knows, as the packaging tests compare it with
// the manual page and the shell completions. One line per option, tab-separated:
//   option  NAME  switch|value|keyword|choice  [VALUE ...]
//   profile NAME                               (a name only a profile knows)
// The options come from the settings table and from the console help (the options the
// command-line parser handles itself); the keywords of a keyword option from the keyword
// table. Usage: option_list
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/help_text.h"
#include "base/keywords.h"
#include "base/text.h"
#include "settings/formats.h"
#include "settings/settings_table.h"

namespace {

using tavrosine::ToLowerAscii;
using tavrosine::ToUpperAscii;

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "option_list: " << message << '\n';
  std::exit(1);
}

struct Option {
  std::string kind;
  std::vector<std::string> values;
};

// The options of the console help's usage column ("  -i FILE, --input=FILE   Set ...").
void AddHelpOptions(std::map<std::string, Option>& options) {
  for (const std::string& line : tavrosine::HelpLines("tavrosine")) {
    if (line.rfind("  -", 0) != 0) continue;
    const std::string usage = line.substr(2, line.find("  ", 2) - 2);
    std::stringstream forms(usage);
    std::string item;
    while (std::getline(forms, item, ',')) {
      // "-x", "-x VALUE", "--name" or "--name=VALUE".
      const std::string form(tavrosine::TrimSpaces(item));
      size_t end = 0;
      if (form.rfind("--", 0) == 0) {
        end = 2;
        while (end < form.size() && (std::islower(static_cast<unsigned char>(form[end])) ||
                                     std::isdigit(static_cast<unsigned char>(form[end])) ||
                                     form[end] == '-')) {
          ++end;
        }
      } else if (form.size() >= 2 && form[0] == '-') {
        end = 2;
      }
      if (end <= 2 && form.rfind("--", 0) == 0) end = 0;
      if (end == 0 || (end < form.size() && form[end] != ' ' && form[end] != '=')) {
        Fail("unreadable help option: " + form);
      }
      const std::string name = form.substr(0, end);
      if (options.count(name) != 0) continue;
      options[name] = {end < form.size() ? "value" : "switch", {}};
    }
  }
  // -c names an output format: its values are the extensions this edition writes.
  for (const char* name : {"-c", "--conversion"}) {
    if (options.count(name) == 0) Fail(std::string("the help lacks ") + name);
    options[name].kind = "choice";
    for (std::string_view extension : tavrosine::kOutputExtensions) {
      options[name].values.emplace_back(extension);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1 || argv[0] == nullptr) Fail("usage: option_list");
  std::map<std::string, Option> options;
  std::set<std::string> profile_names;
  for (const tavrosine::SettingRow& row : tavrosine::SettingsTable()) {
    if (row.option.empty()) continue;
    Option option;
    switch (row.kind) {
      case tavrosine::ValueKind::kFlag:
        option.kind = "switch";
        break;
      case tavrosine::ValueKind::kKeyword: {
        option.kind = "keyword";
        std::set<std::string> seen;
        for (const tavrosine::Keyword& keyword : tavrosine::KeywordsOf(row.category)) {
          if (seen.insert(std::string(keyword.word)).second) {
            option.values.push_back(ToLowerAscii(keyword.word));
          }
        }
        break;
      }
      default:
        option.kind = "value";
        break;
    }
    options[ToLowerAscii(row.option)] = option;
    if (!row.profile_option.empty()) profile_names.insert(ToLowerAscii(row.profile_option));
  }
  AddHelpOptions(options);

  for (const auto& [name, option] : options) {
    std::cout << "option\t" << name << '\t' << option.kind;
    for (const std::string& value : option.values) std::cout << '\t' << value;
    std::cout << '\n';
  }
  for (const std::string& name : profile_names) std::cout << "profile\t" << name << '\n';
  return 0;
}

// Lists every command-line option the program knows, as the packaging tests compare it with
// the manual page and the shell completions. One line per option, tab-separated:
//   option  NAME  switch|value|keyword|choice  [VALUE ...]
//   profile NAME                               (a name only a profile knows)
// The options come from the settings table and from the console help (the options the
// command-line parser handles itself); the keywords of a keyword option come from the
// keyword table, read from KEYWORDS_SOURCE and checked word by word against the compiled
// keyword functions, so a list that disagrees with the program fails here.
// Usage: option_list KEYWORDS_SOURCE
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/help_text.h"
#include "app/keywords.h"
#include "app/text.h"
#include "settings/formats.h"
#include "settings/settings_table.h"

namespace {

using tavrosine::ToLowerAscii;
using tavrosine::ToUpperAscii;

struct KeywordEntry {
  std::string word;
  int code;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "option_list: " << message << '\n';
  std::exit(1);
}

size_t SkipSpaces(const std::string& text, size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// One {"WORD", code} pair starting at the brace at `i`. (No std::regex: GCC 12 warns
// wrongly inside it under the sanitizers, and warnings are errors.)
std::optional<KeywordEntry> ReadKeywordPair(const std::string& text, size_t i) {
  i = SkipSpaces(text, i + 1);
  if (i >= text.size() || text[i] != '"') return std::nullopt;
  const size_t close = text.find('"', i + 1);
  if (close == std::string::npos) return std::nullopt;
  KeywordEntry entry{text.substr(i + 1, close - i - 1), 0};
  i = SkipSpaces(text, close + 1);
  if (i >= text.size() || text[i] != ',') return std::nullopt;
  i = SkipSpaces(text, i + 1);
  const size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digits) return std::nullopt;
  entry.code = std::stoi(text.substr(digits, i - digits));
  i = SkipSpaces(text, i);
  if (i >= text.size() || text[i] != '}') return std::nullopt;
  return entry;
}

// The rows of the keyword table, one per category in category order: the table is an
// array of rows of {"WORD", code} pairs, so the pairs are found by brace depth.
std::vector<std::vector<KeywordEntry>> ReadKeywordTable(const std::string& path) {
  std::ifstream file(path);
  if (!file) Fail("cannot read " + path);
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string text = buffer.str();
  const size_t table = text.find("kCategories");
  const size_t start = table == std::string::npos ? table : text.find("{{", table);
  if (start == std::string::npos) Fail("no keyword table in " + path);

  std::vector<std::vector<KeywordEntry>> rows;
  int depth = 0;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      ++depth;
      if (depth == 3) rows.emplace_back();
      if (depth == 4) {
        std::optional<KeywordEntry> entry = ReadKeywordPair(text, i);
        if (!entry) Fail("unreadable keyword near: " + text.substr(i, 64));
        rows.back().push_back(*entry);
      }
    } else if (c == '}') {
      --depth;
      if (depth == 0) break;
    }
  }
  return rows;
}

// Every word of the table must be what the program accepts, and every code's name must be
// in the table: a table read wrongly, or changed without the program, fails here.
void CheckAgainstProgram(const std::vector<std::vector<KeywordEntry>>& rows) {
  if (rows.size() != static_cast<size_t>(tavrosine::kKeywordCategoryCount)) {
    Fail("read " + std::to_string(rows.size()) + " keyword categories, the program has " +
         std::to_string(tavrosine::kKeywordCategoryCount));
  }
  for (int category = 0; category < tavrosine::kKeywordCategoryCount; ++category) {
    std::set<std::string> words;
    for (const KeywordEntry& entry : rows[category]) {
      words.insert(entry.word);
      // KeywordToCode gives the first match, so a repeated word keeps its first code.
      const int first_code = [&] {
        for (const KeywordEntry& e : rows[category]) {
          if (e.word == entry.word) return e.code;
        }
        return -1;
      }();
      if (tavrosine::KeywordToCode(category, ToLowerAscii(entry.word)) != first_code) {
        Fail("keyword " + entry.word + " of category " + std::to_string(category) +
             " is not read as " + std::to_string(first_code));
      }
    }
    for (int code = 0; code < 256; ++code) {
      const std::string name = tavrosine::CodeToKeyword(category, code);
      if (!name.empty() && words.count(ToUpperAscii(name)) == 0) {
        Fail("code " + std::to_string(code) + " of category " + std::to_string(category) +
             " is named " + name + ", which the table read lacks");
      }
    }
  }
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
  if (argc != 2) Fail("usage: option_list KEYWORDS_SOURCE");
  const auto keyword_rows = ReadKeywordTable(argv[1]);
  CheckAgainstProgram(keyword_rows);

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
        for (const KeywordEntry& entry : keyword_rows.at(row.category)) {
          if (seen.insert(entry.word).second) option.values.push_back(ToLowerAscii(entry.word));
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

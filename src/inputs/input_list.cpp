/*
 * Builds the input queue from single files, folder trees, the base folder and list files, and
 * offers small counting helpers for progress totals. AddFile filters each candidate by extension,
 * existence, regular file, non-empty, not already queued and, optionally, not the same file under
 * another path; it records the file's sub-path and the current output folder. Folders are read
 * recursively through AddTree and AddFolderEntry, which share tree_root_ and visited_folders_.
 * ScanBaseFolder and ImportListFile attach BatchCounters for their run, so pauses and stops are
 * honoured between entries, and they detach them before adding the total.
 */
#include "inputs/input_list.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "platform/bounded_file.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace tavrosine {
namespace {

// The text after the last dot, unless a separator or a space comes after that dot.
std::string AcceptanceExtension(std::string_view path) {
  // The last dot, slash, backslash or space decides: "a/b.DDS" gives "dds", while "a.b/c" and "x.
  // dds" give nothing because a separator or a space comes last.
  const size_t last = path.find_last_of("./\\ ");
  if (last == std::string_view::npos || path[last] != '.') return {};
  return ToLowerAscii(path.substr(last + 1));
}

}  // namespace

std::string SubPathOf(std::string_view file_path, std::string_view base_folder) {
  if (file_path.empty() || base_folder.empty()) return {};
  // A path with no separator has no folder part, so it gets no sub-path.
  const size_t slash = file_path.find_last_of("/\\");
  if (slash == std::string_view::npos) return {};
  const std::string folder(file_path.substr(0, slash + 1));
  // This is a substring search, not a prefix check. For example, base "/in/" and file
  // "/in/a/b.dds" give folder "/in/a/" and sub-path "a/".
  if (folder.find(base_folder) == std::string::npos) return {};
  return ReplaceAll(folder, base_folder, "");
}

InputCollector::InputCollector(InputList& list, std::vector<std::string> accepted_extensions,
                               std::string base_folder)
    : list_(list),
      accepted_(std::move(accepted_extensions)),
      base_folder_(std::move(base_folder)) {}

bool InputCollector::AddFile(const std::string& path) {
  // The accepted list must hold lower-case extensions without the dot to match what
  // AcceptanceExtension returns.
  if (std::ranges::find(accepted_, AcceptanceExtension(path)) == accepted_.end()) return false;
  // Only real, non-empty files: a folder named like a texture is not a texture, and a FIFO
  // or device would hold the batch up or never end.
  const int64_t size = FileSize(path);
  // Folders and missing paths are refused silently; only an existing file that is not a regular
  // file is reported.
  if (size == kFolderSize || size == kMissingFile) return false;
  if (!IsRegularFile(path)) {
    ReportProblem(path, "it is not a regular file");
    return false;
  }
  // Empty files and paths already queued under exactly this spelling are dropped without a report;
  // the same file under another spelling is caught only through seen_.
  if (size == 0 || list_.contains(path)) return false;
  if (seen_ != nullptr) {
    const std::optional<FileIdentity> identity = IdentityOf(path);
    // When the identity cannot be read, the file is still admitted; only a repeated identity is
    // refused.
    if (identity && !seen_->insert(*identity).second) return false;
  }
  // The entry takes the output folder set at this moment, so SetOutputFolder affects only files
  // added after it.
  list_.emplace(path, InputEntry{SubPathOf(path, base_folder_), output_folder_});
  if (on_added_) on_added_(path);
  return true;
}

int InputCollector::AddFolder(const std::string& folder) {
  std::string problem;
  const std::optional<std::string> real = RealPath(folder, &problem);
  if (!real) {
    ReportProblem(folder, problem);
    return 0;
  }
  // The tree root is the real path, so links are judged against where the folder really is, while
  // AddTree keeps the spelling it was given.
  tree_root_ = WithTrailingSeparator(*real);
  return AddTree(folder);
}

int InputCollector::AddTree(const std::string& folder) {
  // Each folder is entered once, however many links lead to it: a link back up the tree
  // neither loops nor brings its files a second time.
  std::string problem;
  const std::optional<FileIdentity> identity = IdentityOf(folder, &problem);
  if (!identity) {
    ReportProblem(folder, problem);
    return 0;
  }
  // visited_folders_ is never cleared, so a folder entered in an earlier call on this collector is
  // skipped later too and adds 0.
  if (!visited_folders_.insert(*identity).second) return 0;
  const FolderListing listing = ListFolder(folder);
  if (!listing.problem.empty()) ReportProblem(folder, listing.problem);
  int total = 0;
  for (const FolderEntry& entry : listing.entries) {
    // Checked before each entry, so a pause holds here and a stop ends this level; every caller up
    // the recursion sees the same stop at its next entry.
    if (StopRequested()) break;
    total += AddFolderEntry(folder, entry);
  }
  return total;
}

int InputCollector::AddFolderEntry(const std::string& folder, const FolderEntry& entry) {
  // The folder always ends with a separator, so the name is appended directly.
  const std::string path = folder + entry.name;
  if (!entry.problem.empty()) {
    ReportProblem(path, entry.problem);
    return 0;
  }
  if (!entry.is_folder) return AddFile(path) ? 1 : 0;
  // A link to a folder is followed only while it stays inside the tree being read: one to
  // "/" or to another disk would bring in what nobody asked for.
  if (entry.is_link) {
    const std::optional<std::string> target = RealPath(path);
    // Comparing with trailing separators keeps a sibling such as "/data/in2/" from passing as
    // inside "/data/in/".
    if (!target || !WithTrailingSeparator(*target).starts_with(tree_root_)) return 0;
  }
  return AddTree(WithTrailingSeparator(path));
}

bool InputCollector::StopRequested() {
  // Without attached counters, as in a plain AddFolder call, the walk never pauses or stops.
  if (counters_ == nullptr) return false;
  counters_->WaitWhilePaused();
  return !counters_->running;
}

void InputCollector::ReportProblem(const std::string& path, const std::string& reason) {
  if (on_problem_) on_problem_(path, reason);
}

void InputCollector::ScanBaseFolder(BatchCounters& counters) {
  counters_ = &counters;
  int total = 0;
  std::string problem;
  const std::optional<std::string> real = RealPath(base_folder_, &problem);
  // The base folder is marked visited and listed here rather than through AddTree, so that each
  // top-level entry can be counted as processed.
  const std::optional<FileIdentity> identity = IdentityOf(base_folder_);
  if (!real || !identity) {
    ReportProblem(base_folder_, problem);
  } else {
    tree_root_ = WithTrailingSeparator(*real);
    visited_folders_.insert(*identity);
    const FolderListing listing = ListFolder(base_folder_);
    if (!listing.problem.empty()) ReportProblem(base_folder_, listing.problem);
    for (const FolderEntry& entry : listing.entries) {
      if (StopRequested()) break;
      {
        std::lock_guard lock(counters.mutex);
        ++counters.processed;
      }
      total += AddFolderEntry(base_folder_, entry);
    }
  }
  // The counters are detached before the result is added, so a later plain AddFolder call does not
  // wait on them.
  counters_ = nullptr;
  counters.AddResult(total);
}

void InputCollector::ImportListFile(const std::string& list_path, BatchCounters& counters) {
  counters_ = &counters;
  int total = 0;
  // A failed or oversized read leaves the bytes empty, so nothing is imported.
  BoundedRead list = ReadBoundedFile(list_path, kMaxListFileBytes);
  std::string& text = list.bytes;
  if (StartsWith(text, "\xEF\xBB\xBF")) text.erase(0, 3);
  size_t start = 0;
  while (start < text.size()) {
    counters.WaitWhilePaused();
    if (!counters.running) break;
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line(TrimSpaces(std::string_view(text).substr(start, end - start)));
    // CR LF counts as one break, and a lone CR or LF also ends a line, so "a\r\nb" and "a\rb" both
    // give two paths.
    start = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
    // Blank lines and paths that do not exist are skipped without counting as processed.
    if (line.empty() || FileSize(line) == kMissingFile) continue;
    {
      std::lock_guard lock(counters.mutex);
      ++counters.processed;
    }
    // Each folder line gets its own tree root through AddFolder.
    total += IsExistingFolder(line) ? AddFolder(WithTrailingSeparator(line)) : AddFile(line);
  }
  counters_ = nullptr;
  counters.AddResult(total);
}

int CountFolderEntries(const std::string& folder) {
  return static_cast<int>(ListFolder(folder).entries.size());
}

int CountListFileLines(const std::string& path) {
  const BoundedRead list = ReadBoundedFile(path, kMaxListFileBytes);
  // Only LF bytes are counted, so a last line without a line feed is not counted.
  return static_cast<int>(std::count(list.bytes.begin(), list.bytes.end(), '\n'));
}

}  // namespace tavrosine

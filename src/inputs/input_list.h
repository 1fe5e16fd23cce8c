#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/batch_counters.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace tavrosine {

struct InputEntry {
  std::string sub_path;       // folder relative to the imported folder, "" or ending in '/'
  std::string output_folder;  // where its output goes when not the job's; "" for the job's
};

// The queue of input files, keyed by full path exactly as offered. Iterated in path
// order, so a given set of files always converts in the same order.
using InputList = std::map<std::string, InputEntry>;

// The folder part of filePath with every occurrence of the base folder removed, when the
// base occurs in it; "" otherwise, or when either is "".
std::string SubPathOf(std::string_view file_path, std::string_view base_folder);

// The largest list file read: some hundred thousand paths. A larger one is refused whole.
inline constexpr size_t kMaxListFileBytes = size_t{64} << 20;

// Admits files into a list: non-empty existing files whose extension (lower-cased) is
// accepted, each path once.
class InputCollector {
 public:
  InputCollector(InputList& list, std::vector<std::string> accepted_extensions,
                 std::string base_folder);

  // Called for each newly admitted path (the desktop shows it in its list).
  void OnAdded(std::function<void(const std::string&)> callback) {
    on_added_ = std::move(callback);
  }
  // Called for each folder that cannot be read and each path that cannot be taken (a FIFO
  // named like a texture, a name too long for the system), with the reason.
  void OnProblem(std::function<void(const std::string& path, const std::string& reason)> callback) {
    on_problem_ = std::move(callback);
  }

  // Files added from here on are written to this folder rather than the job's.
  void SetOutputFolder(std::string folder) { output_folder_ = std::move(folder); }
  // A file already reached under another path (a link, "./x.dds" beside "x.dds") is not
  // added again. Collectors filling one list share the set.
  void SkipSameFiles(std::set<FileIdentity>* seen) { seen_ = seen; }

  bool AddFile(const std::string& path);
  // Every acceptable file of a folder tree (the folder ends with a separator), depth
  // first in name order; returns the number added. Links to folders are followed while they
  // stay inside the tree, each folder once.
  int AddFolder(const std::string& folder);

  // The folder named by the base folder, as AddFolder reads a tree: each top-level entry
  // counts as processed; a stop request is honoured between any two entries, at any depth.
  // Adds its total to the result count.
  void ScanBaseFolder(BatchCounters& counters);
  // Every existing path listed in a list file, one per line (UTF-8, optional byte-order
  // mark, surrounding spaces ignored); folders add their trees. Adds its total to the
  // result count. A list that is no regular file or is larger than kMaxListFileBytes
  // adds nothing.
  void ImportListFile(const std::string& list_path, BatchCounters& counters);

 private:
  int AddTree(const std::string& folder);
  int AddFolderEntry(const std::string& folder, const FolderEntry& entry);
  // Waits while the job is paused; true once it is asked to stop.
  bool StopRequested();
  void ReportProblem(const std::string& path, const std::string& reason);

  InputList& list_;
  std::vector<std::string> accepted_;
  std::string base_folder_;
  std::string output_folder_;
  std::set<FileIdentity>* seen_ = nullptr;
  std::function<void(const std::string&)> on_added_;
  std::function<void(const std::string&, const std::string&)> on_problem_;
  std::set<FileIdentity> visited_folders_;
  std::string tree_root_;  // the real path of the tree being read, with a trailing separator
  BatchCounters* counters_ = nullptr;  // while a scan or import runs
};

// Number of entries directly in a folder (the progress total of a folder scan).
int CountFolderEntries(const std::string& folder);

// Number of line-feed bytes in a list file; 0 when it cannot be read as one.
int CountListFileLines(const std::string& path);

}  // namespace tavrosine

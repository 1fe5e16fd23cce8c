#pragma once

#include <string>
#include <vector>

namespace tavrosine {

struct FolderEntry {
  std::string name;
  bool is_folder = false;  // a folder, or a link to one
  bool is_link = false;    // a symbolic link, whatever it leads to
  std::string problem;     // why its kind cannot be told ("File name too long"); "" when it can
};

struct FolderListing {
  std::vector<FolderEntry> entries;  // in name order, so every run sees the same order
  std::string problem;  // why the folder (or the rest of it) cannot be read; "" when it can
};

// The entries of a folder; the ones read before a failure are kept.
FolderListing ListFolder(const std::string& folder);

}  // namespace tavrosine

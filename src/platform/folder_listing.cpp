/*
 * Lists one folder through std::filesystem error codes, so it never throws. A failure to tell one
 * entry's kind stays on that entry; a failure of the listing itself ends the loop and lands in the
 * listing's problem.
 */
#include "platform/folder_listing.h"

#include <algorithm>
#include <filesystem>

namespace tavrosine {

FolderListing ListFolder(const std::string& folder) {
  FolderListing listing;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  // Iteration stops at the first error, from opening or from stepping on.
  for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
    FolderEntry entry;
    entry.name = it->path().filename().string();
    std::error_code type_error;
    entry.is_link = it->is_symlink(type_error);
    // is_directory follows links, so a link to a folder counts as one; it is skipped once the link
    // test has failed.
    entry.is_folder = !type_error && it->is_directory(type_error);
    // A link that leads nowhere is no folder, and nothing to complain about.
    if (type_error && !(entry.is_link && type_error == std::errc::no_such_file_or_directory)) {
      entry.problem = type_error.message();
    }
    listing.entries.push_back(std::move(entry));
  }
  if (error) listing.problem = error.message();
  // Sorting is by byte order of the names.
  std::ranges::sort(listing.entries, {}, &FolderEntry::name);
  return listing;
}

}  // namespace tavrosine

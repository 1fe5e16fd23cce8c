#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavrosine {

// A theme's ZIP archive, read into memory once and then asked for entries by exact name.
class ThemeArchive {
 public:
  // The largest archive file read, and the most one entry may inflate to: a theme is a few
  // hundred small pictures and a short text.
  static constexpr size_t kMaxArchiveBytes = size_t{64} << 20;
  static constexpr size_t kMaxEntryBytes = size_t{8} << 20;

  // Nothing when the file is missing, empty, not a regular file, larger than
  // kMaxArchiveBytes or not a readable ZIP archive.
  static std::optional<ThemeArchive> Open(const std::string& path);

  // Every file entry with its uncompressed size.
  const std::map<std::string, int64_t, std::less<>>& Entries() const { return entries_; }

  // An entry, uncompressed; nothing when there is no such entry, its data is damaged or it
  // inflates to more than kMaxEntryBytes (never inflated beyond that).
  std::optional<std::string> Read(std::string_view name) const;
  // Up to the first `limit` bytes of an entry; nothing as for Read.
  std::optional<std::string> ReadStart(std::string_view name, size_t limit) const;

 private:
  explicit ThemeArchive(std::string bytes) : bytes_(std::move(bytes)) {}
  bool ListEntries();

  std::string bytes_;
  std::map<std::string, int64_t, std::less<>> entries_;
};

}  // namespace tavrosine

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
  // Nothing when the file is missing, empty or not a readable ZIP archive.
  static std::optional<ThemeArchive> Open(const std::string& path);

  // Every file entry with its uncompressed size.
  const std::map<std::string, int64_t, std::less<>>& Entries() const { return entries_; }

  // Up to `limit` bytes of an entry, uncompressed; nothing when there is no such entry or its
  // data is damaged.
  std::optional<std::string> Read(std::string_view name, size_t limit = std::string::npos) const;

 private:
  explicit ThemeArchive(std::string bytes) : bytes_(std::move(bytes)) {}
  bool ListEntries();

  std::string bytes_;
  std::map<std::string, int64_t, std::less<>> entries_;
};

}  // namespace tavrosine

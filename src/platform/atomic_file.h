#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tavrosine {

// How the bytes wait before they take the final name.
enum class TemporaryFileKind {
  // An unnamed file (O_TMPFILE) where the file system has them, so even a killed process
  // leaves nothing behind; a short random name beside the target elsewhere.
  kUnnamedWhereSupported,
  // Always the short random name beside the target.
  kNamed,
};

// Writes the bytes to a temporary file beside `path` and gives it the final name only once
// complete, so a failed or interrupted write never leaves a truncated file or destroys an
// existing good one. The temporary name's length does not depend on the target's, so any
// name the file system allows can be written. New files get the permissions the process's
// umask leaves. Returns "" or the reason.
std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                TemporaryFileKind kind = TemporaryFileKind::kUnnamedWhereSupported);

}  // namespace tavrosine

/*
 * Asks statvfs about a path's file system and turns its block counts into bytes.
 */
#include "hostkit/foundation/FileSystemSpace.h"

#include <sys/statvfs.h>

namespace hostkit {

std::optional<FileSystemSpace> fileSystemSpace(const std::string& path) {
  struct statvfs info {};
  if (path.empty() || ::statvfs(path.c_str(), &info) != 0) return std::nullopt;
  FileSystemSpace space;
  // f_blocks counts units of f_frsize, not of f_bsize.
  space.totalBytes = static_cast<std::uint64_t>(info.f_frsize) * info.f_blocks;
  space.freeBytes = static_cast<std::uint64_t>(info.f_frsize) * info.f_bfree;
  return space;
}

}  // namespace hostkit

#ifndef HOSTKIT_FOUNDATION_FILESYSTEMSPACE_H
#define HOSTKIT_FOUNDATION_FILESYSTEMSPACE_H

#include <cstdint>
#include <optional>
#include <string>

namespace hostkit {

// Size and free space, in bytes, of the file system holding a path.
struct FileSystemSpace {
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;
};

// nullopt when the file system cannot be queried (no such path, ...).
std::optional<FileSystemSpace> fileSystemSpace(const std::string& path);

}  // namespace hostkit

#endif

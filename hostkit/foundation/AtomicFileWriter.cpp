/*
 * Replaces a file in one step by filling a temporary one and renaming it over the path.
 */
#include "hostkit/foundation/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace hostkit {

bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size, mode_t mode) {
  if (path.empty()) return false;
  // Staying in the same directory keeps both names on one file system, which rename needs.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0;
  const auto* data = static_cast<const std::uint8_t*>(bytes);
  std::size_t done = 0;
  while (ok && done < size) {
    const ssize_t count = write(fd, data + done, size - done);
    if (count < 0) {
      ok = false;
    } else {
      // write may take fewer bytes than asked, so the next pass goes on from where it stopped.
      done += static_cast<std::size_t>(count);
    }
  }
  // The calls stand before `&& ok` so that the descriptor is closed even after a failure. Syncing
  // comes before the rename so that the new name does not reach the disk ahead of its data.
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, mode_t mode) {
  return writeFileAtomically(path, bytes.data(), bytes.size(), mode);
}

}  // namespace hostkit

/*
 * Saves bytes through a temporary file that takes the target's name only once written and synced.
 */
#include "hostkit/media/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace hostkit {

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (path.empty()) return false;
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // mkstemp makes the file 0600; give it the usual mode for a saved picture.
  fchmod(fd, 0644);
  size_t done = 0;
  bool ok = true;
  // A write may take fewer bytes than asked: after 4 of 10, the next pass sends 6 from offset 4.
  while (ok && done < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0) ok = false;
    else done += static_cast<size_t>(count);
  }
  // The calls stand before `&& ok` so they run even after a failed write.
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace hostkit

/*
 * Makes a uniquely named temporary folder and removes it again in the process that made it.
 */
#include "tests/support/hostkit/ScratchFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "tests/support/hostkit/Files.h"

namespace testsupport {

ScratchFolder::ScratchFolder(const std::string& prefix) : owner_(getpid()) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp() writes the chosen name over the X's in place, so `pattern` holds the real path
  // afterwards. On failure path_ stays empty and the destructor removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  if (!path_.empty() && getpid() == owner_) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& relative, const std::string& bytes) const {
  const std::string full = path(relative);
  writeFile(full, bytes);
  return full;
}

}  // namespace testsupport

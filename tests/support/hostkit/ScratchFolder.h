#ifndef TESTS_SUPPORT_HOSTKIT_SCRATCHFOLDER_H
#define TESTS_SUPPORT_HOSTKIT_SCRATCHFOLDER_H

#include <sys/types.h>

#include <string>

namespace testsupport {

// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when the object goes in the process that made it (a death
// test's child exits through the same destructors and must leave it).
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "shell-test");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }
  // A path below the folder.
  std::string path(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes a file below the folder (making its folders) and returns its path.
  std::string write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
  pid_t owner_;
};

}  // namespace testsupport

#endif

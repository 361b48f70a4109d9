#ifndef TESTS_SUPPORT_SCRATCHFOLDER_H
#define TESTS_SUPPORT_SCRATCHFOLDER_H

#include <string>

namespace testsupport {

// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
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
};

}  // namespace testsupport

#endif

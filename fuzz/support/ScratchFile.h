#ifndef FUZZ_SUPPORT_SCRATCHFILE_H
#define FUZZ_SUPPORT_SCRATCHFILE_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// For readers that take a path: one file per process, named with the given
// suffix (which may choose the reader), rewritten for every input and
// removed at exit.
inline std::string& scratchPath() {
  static std::string path;
  return path;
}

inline const std::string& writeScratchFile(const uint8_t* data, size_t size, const char* suffix) {
  std::string& path = scratchPath();
  if (path.empty()) {
    path = "/tmp/fuzz-scratch-" + std::to_string(getpid()) + suffix;
    std::atexit([] { unlink(scratchPath().c_str()); });
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file != nullptr) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}

#endif

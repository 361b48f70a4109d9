/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged; the vector
 * versions go through the string ones.
 */
#include "tests/support/hostkit/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testsupport {

std::string fixturePath(const std::string& relative) {
  return std::string(SHELL_SOURCE_DIR) + "/tests/fixtures/" + relative;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open is at its end at once, which gives the empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> readBytes(const std::string& path) {
  const std::string bytes = readFile(path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, so there is no folder to make.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  // The temporary stream closes at the end of this statement, so the bytes are flushed before the
  // return.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  writeFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace testsupport

#ifndef TESTS_CRANE2D_TEXTURES_TESTFILES_H
#define TESTS_CRANE2D_TEXTURES_TESTFILES_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace texturetest {

inline std::string fixture(const std::string& relative) {
  return std::string(SHELL_SOURCE_DIR) + "/tests/fixtures/" + relative;
}

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A fresh folder under the build tree, removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  std::string path(const std::string& name) const { return (m_dir / name).string(); }

 private:
  std::filesystem::path m_dir;
};

// zlib helpers for making compressed test data.
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data);
std::vector<uint8_t> gzipCompress(const std::vector<uint8_t>& data);
std::vector<uint8_t> cczFile(const std::vector<uint8_t>& payload, uint16_t compression, uint16_t version,
                             uint32_t declaredLength);
// Bytes that compress poorly, so a length in compressed form stays near it.
std::vector<uint8_t> noisyBytes(size_t count, uint32_t seed);

}  // namespace texturetest

#endif

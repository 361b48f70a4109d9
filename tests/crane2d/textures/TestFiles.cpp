/*
 * Supplies the texture tests with file access, temporary folders and generated bytes. cczFile
 * builds on zlibCompress and puts a 16-byte header before its output, while gzipCompress drives a
 * deflate stream by hand. A failure to open a file for reading or to compress throws, so a test
 * stops at the cause.
 */
#include "tests/crane2d/textures/TestFiles.h"

#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace texturetest {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ScratchDir::ScratchDir() {
  // The process id separates programs running at once and the counter separates objects within
  // one; a folder left by an earlier process with the same id is cleared first.
  static int counter = 0;
  m_dir = std::filesystem::path(SHELL_BINARY_DIR) / "test-scratch" /
          ("textures-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(m_dir);
  std::filesystem::create_directories(m_dir);
}

ScratchDir::~ScratchDir() {
  // With an error code the removal does not throw on a file system error, which in a destructor
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data) {
  uLongf length = compressBound(data.size());
  std::vector<uint8_t> out(length);
  if (compress2(out.data(), &length, data.data(), data.size(), 9) != Z_OK) throw std::runtime_error("compress");
  out.resize(length);
  return out;
}

std::vector<uint8_t> gzipCompress(const std::vector<uint8_t>& data) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // The stream is finished in a single deflate call, so the output needs room for all of it.
  std::vector<uint8_t> out(deflateBound(&stream, data.size()) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::vector<uint8_t> cczFile(const std::vector<uint8_t>& payload, uint16_t compression, uint16_t version,
                             uint32_t declaredLength) {
  std::vector<uint8_t> file = {'C', 'C', 'Z', '!'};
  file.push_back(static_cast<uint8_t>(compression >> 8));
  file.push_back(static_cast<uint8_t>(compression));
  file.push_back(static_cast<uint8_t>(version >> 8));
  file.push_back(static_cast<uint8_t>(version));
  file.insert(file.end(), 4, 0);
  // High byte first: 0x00012345 gives 00 01 23 45. The value is not compared with the payload, so
  // a test can declare a wrong length.
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(declaredLength >> shift));
  const std::vector<uint8_t> compressed = zlibCompress(payload);
  file.insert(file.end(), compressed.begin(), compressed.end());
  return file;
}

std::vector<uint8_t> noisyBytes(size_t count, uint32_t seed) {
  std::vector<uint8_t> bytes(count);
  uint32_t state = seed;
  for (auto& b : bytes) {
    // The top byte is used because the low bits of such a generator repeat in short cycles.
    state = state * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(state >> 24);
  }
  return bytes;
}

}  // namespace texturetest

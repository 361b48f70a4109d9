#ifndef FUZZ_SUPPORT_DEFLATEMUTATOR_H
#define FUZZ_SUPPORT_DEFLATEMUTATOR_H

// Structure-aware mutation of compressed inputs: the compressed body is
// inflated, its plain bytes mutated by libFuzzer's own mutator and deflated
// again, so mutants pass the header and stream checks and reach the length
// and inflate logic behind them. Only in libFuzzer builds.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzzsupport {

// The plain bytes of a zlib or gzip stream (whichever its header says);
// empty when it does not inflate. At most `limit` bytes.
inline std::vector<uint8_t> inflateAny(const uint8_t* data, size_t size, size_t limit) {
  std::vector<uint8_t> out;
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return out;
  stream.next_in = const_cast<uint8_t*>(data);
  stream.avail_in = static_cast<uInt>(size);
  uint8_t chunk[4096];
  int result = Z_OK;
  while (result == Z_OK && out.size() < limit) {
    stream.next_out = chunk;
    stream.avail_out = sizeof(chunk);
    result = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END) out.clear();
  return out;
}

// Deflates in the zlib (windowBits 15) or gzip (31) form at the given level.
inline std::vector<uint8_t> deflateAs(const std::vector<uint8_t>& plain, int windowBits, int level) {
  std::vector<uint8_t> out;
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  out.resize(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32);
  stream.next_in = const_cast<uint8_t*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(result == Z_STREAM_END ? stream.total_out : 0);
  deflateEnd(&stream);
  return out;
}

// Mutates the plain bytes of a compressed body and compresses them again;
// empty when the body does not inflate.
inline std::vector<uint8_t> mutateCompressed(const uint8_t* body, size_t size, size_t maxSize, int windowBits,
                                             unsigned seed) {
  std::vector<uint8_t> plain = inflateAny(body, size, maxSize * 4);
  if (plain.empty()) return plain;
  const size_t used = plain.size();
  plain.resize(used + 256);
  plain.resize(LLVMFuzzerMutate(plain.data(), used, plain.size()));
  return deflateAs(plain, windowBits, static_cast<int>(seed % 10));
}

}  // namespace fuzzsupport

#endif

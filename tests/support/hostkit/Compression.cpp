/*
 * Compresses a whole buffer in one zlib call, with the container chosen by the window bits; the
 * vector versions convert to strings and back around the same path.
 */
#include "tests/support/hostkit/Compression.h"

#include <zlib.h>

#include <stdexcept>

namespace testsupport {
namespace {

std::string compress(const std::string& bytes, int windowBits) {
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // Z_FINISH in a single call needs room for the entire stream, so the buffer starts at zlib's
  // upper bound plus a margin and is cut to the real size afterwards.
  std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  // Checked after deflateEnd, so zlib's state is freed even when this throws.
  if (result != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

std::vector<uint8_t> asBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::string deflated(const std::string& bytes) { return compress(bytes, MAX_WBITS); }
// Adding 16 asks zlib for a gzip wrapper: 15 + 16 = 31.
std::string gzipped(const std::string& bytes) { return compress(bytes, MAX_WBITS + 16); }
std::vector<uint8_t> deflated(const std::vector<uint8_t>& bytes) { return asBytes(deflated(asText(bytes))); }
std::vector<uint8_t> gzipped(const std::vector<uint8_t>& bytes) { return asBytes(gzipped(asText(bytes))); }

}  // namespace testsupport

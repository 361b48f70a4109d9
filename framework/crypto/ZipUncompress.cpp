/*
 * Inflates a zlib stream that is followed by its plain length in four bytes. That length is
 * checked against the stream size before memory is reserved and against the bytes produced
 * afterwards; the outputs are filled only when both checks pass.
 */
#include "framework/crypto/ZipUncompress.h"

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <new>

namespace {

// Deflate expands at most about 1032:1; anything claiming more is lying.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kRatioSlack = 1024;

uint32_t readLittleEndian32(const unsigned char* bytes) {
  // Lowest byte first: 10 27 00 00 in hex gives 10000.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

int zip_uncompress(const unsigned char* data, size_t length, unsigned char** out, size_t* outLength) {
  if (out) *out = nullptr;
  if (outLength) *outLength = 0;
  if (!out || !outLength || !data || length < 4) return Z_DATA_ERROR;

  size_t streamLength = length - 4;
  uint32_t stored = readLittleEndian32(data + streamLength);
  // A 10-byte stream may claim up to 11344 bytes. UINT32_MAX is excluded because stored + 1 would
  // wrap to 0 below.
  if (stored == UINT32_MAX || stored > static_cast<uint64_t>(streamLength) * kMaxInflateRatio + kRatioSlack) {
    return Z_MEM_ERROR;
  }

  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[static_cast<size_t>(stored) + 1]);
  if (!buffer) return Z_MEM_ERROR;

  z_stream stream{};
  int code = inflateInit(&stream);
  if (code != Z_OK) return code;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(streamLength);
  // One byte more than claimed, so a stream running past the stored length shows.
  stream.next_out = buffer.get();
  stream.avail_out = stored + 1;
  code = inflate(&stream, Z_FINISH);
  size_t produced = stream.total_out;
  inflateEnd(&stream);
  // With 99 stored, a stream of 100 bytes ends normally and fails the produced check; a longer one
  // runs out of room and becomes Z_DATA_ERROR.
  if (code != Z_STREAM_END) return code == Z_BUF_ERROR || code == Z_OK ? Z_DATA_ERROR : code;
  if (produced != stored) return Z_DATA_ERROR;

  buffer[produced] = 0;
  *outLength = produced;
  *out = buffer.release();
  return Z_OK;
}

#include "crane2d/support/zip_support/ZipUtils.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "crane2d/platform/CCFileUtils.h"

namespace crane2d {
namespace {

constexpr unsigned int kDefaultInflateHint = 256 * 1024;
constexpr unsigned int kGZipFirstChunk = 512 * 1024;
// A buffer never grows past this: int results cannot count more.
constexpr unsigned int kMaxInflatedLength = 0x7FFFFFFFu;
// Deflate expands at most 1032 to 1, so a header claiming more than this for
// its payload is false; refusing it early avoids a huge useless allocation.
constexpr unsigned long kMaxDeflateRatio = 1032;

struct CCZHeader {
  unsigned char sig[4];
  unsigned short compressionType;
  unsigned short version;
  unsigned int uncompressedLength;
};
constexpr unsigned long kCCZHeaderLength = 16;

unsigned short readBigEndian16(const unsigned char* p) { return static_cast<unsigned short>((p[0] << 8) | p[1]); }
unsigned int readBigEndian32(const unsigned char* p) {
  return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

CCZHeader parseCCZHeader(const unsigned char* data) {
  CCZHeader header;
  std::memcpy(header.sig, data, 4);
  header.compressionType = readBigEndian16(data + 4);
  header.version = readBigEndian16(data + 6);
  header.uncompressedLength = readBigEndian32(data + 12);
  return header;
}

// Grows a new[] buffer to newSize, keeping its first `keep` bytes.
unsigned char* growBuffer(unsigned char* old, unsigned int keep, unsigned int newSize) {
  unsigned char* grown = new (std::nothrow) unsigned char[newSize];
  if (grown == nullptr) return nullptr;
  if (keep > 0) std::memcpy(grown, old, keep);
  delete[] old;
  return grown;
}

}  // namespace

int ZipUtils::ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int* outLength, unsigned int outLengthHint) {
  unsigned int bufferSize = outLengthHint;
  *out = new (std::nothrow) unsigned char[bufferSize];
  if (*out == nullptr) return Z_MEM_ERROR;

  z_stream stream{};
  stream.next_in = in;
  stream.avail_in = inLength;
  stream.next_out = *out;
  stream.avail_out = bufferSize;

  // 15 + 32: accept a zlib or a gzip header.
  int err = inflateInit2(&stream, 15 + 32);
  if (err != Z_OK) return err;

  for (;;) {
    err = inflate(&stream, Z_NO_FLUSH);
    if (err == Z_STREAM_END) {
      *outLength = bufferSize - stream.avail_out;
      return inflateEnd(&stream);
    }
    if (err == Z_NEED_DICT) {
      inflateEnd(&stream);
      return Z_DATA_ERROR;
    }
    if (err == Z_DATA_ERROR || err == Z_MEM_ERROR) {
      inflateEnd(&stream);
      return err;
    }
    if (stream.avail_out == 0) {
      // Output full: double the buffer and continue after the bytes so far.
      const unsigned int produced = bufferSize;
      if (bufferSize >= kMaxInflatedLength / 2 + 1) {
        inflateEnd(&stream);
        return Z_MEM_ERROR;
      }
      const unsigned int newSize = bufferSize == 0 ? kDefaultInflateHint : bufferSize * 2;
      unsigned char* grown = growBuffer(*out, produced, newSize);
      if (grown == nullptr) {
        inflateEnd(&stream);
        return Z_MEM_ERROR;
      }
      *out = grown;
      bufferSize = newSize;
      stream.next_out = *out + produced;
      stream.avail_out = newSize - produced;
      continue;
    }
    if (err == Z_OK) continue;
    // No progress with room left: the input ended before the stream did.
    inflateEnd(&stream);
    return err;
  }
}

int ZipUtils::ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint) {
  unsigned int outLength = 0;
  const int err = ccInflateMemoryWithHint(in, inLength, out, &outLength, outLengthHint);
  if (err != Z_OK || *out == nullptr) {
    delete[] *out;
    *out = nullptr;
    return 0;
  }
  return static_cast<int>(outLength);
}

int ZipUtils::ccInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out) {
  return ccInflateMemoryWithHint(in, inLength, out, kDefaultInflateHint);
}

int ZipUtils::ccInflateGZipFile(const char* filename, unsigned char** out) {
  if (filename == nullptr || out == nullptr) return -1;
  gzFile file = gzopen(filename, "rb");
  if (file == nullptr) return -1;

  unsigned int chunk = kGZipFirstChunk;
  unsigned int capacity = chunk;
  unsigned int total = 0;
  unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity));
  bool failed = buffer == nullptr;
  while (!failed) {
    const int count = gzread(file, buffer + total, chunk);
    if (count < 0) {
      failed = true;
      break;
    }
    if (count == 0) break;
    total += static_cast<unsigned int>(count);
    if (static_cast<unsigned int>(count) < chunk) break;
    if (chunk > (kMaxInflatedLength - capacity) / 2) {
      failed = true;
      break;
    }
    chunk *= 2;
    unsigned char* grown = static_cast<unsigned char*>(std::realloc(buffer, capacity + chunk));
    if (grown == nullptr) {
      failed = true;
      break;
    }
    buffer = grown;
    capacity += chunk;
  }
  // A short read also ends at a damaged or truncated stream, or at a trailer
  // whose length or checksum disagrees; zlib keeps that error for us.
  int zlibError = Z_OK;
  if (!failed) {
    gzerror(file, &zlibError);
    failed = zlibError != Z_OK;
  }
  gzclose(file);
  if (failed) {
    std::free(buffer);
    *out = nullptr;
    return -1;
  }
  *out = buffer;
  return static_cast<int>(total);
}

int ZipUtils::ccInflateCCZFile(const char* filename, unsigned char** out) {
  if (filename == nullptr || out == nullptr) return -1;
  unsigned long fileLength = 0;
  unsigned char* compressed = CCFileUtils::getFileData(filename, "rb", &fileLength);
  if (compressed == nullptr) return -1;
  if (fileLength < kCCZHeaderLength) {
    delete[] compressed;
    return -1;
  }

  const CCZHeader header = parseCCZHeader(compressed);
  const unsigned long payloadLength = fileLength - kCCZHeaderLength;
  if (std::memcmp(header.sig, "CCZ!", 4) != 0 || header.version >= 3 || header.compressionType != 0 ||
      header.uncompressedLength > kMaxInflatedLength ||
      header.uncompressedLength > payloadLength * kMaxDeflateRatio) {
    delete[] compressed;
    return -1;
  }

  const unsigned int expected = header.uncompressedLength;
  unsigned char* inflated = static_cast<unsigned char*>(std::malloc(expected > 0 ? expected : 1));
  if (inflated == nullptr) {
    delete[] compressed;
    return -1;
  }
  uLongf destLength = expected;
  const int err = uncompress(inflated, &destLength, compressed + kCCZHeaderLength, payloadLength);
  delete[] compressed;
  // Less data than the header promised would leave the tail of the buffer
  // unwritten; refuse it as well as too much.
  if (err != Z_OK || destLength != expected) {
    std::free(inflated);
    *out = nullptr;
    return -1;
  }
  *out = inflated;
  return static_cast<int>(expected);
}

}  // namespace crane2d

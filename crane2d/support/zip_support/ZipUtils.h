#ifndef CRANE2D_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H
#define CRANE2D_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H

namespace crane2d {

// Inflation of zlib, gzip and CCZ data. The in-memory inflaters hand out
// buffers made with new[] (free with delete[]); the file readers hand out
// buffers made with malloc (free with free).
class ZipUtils {
 public:
  // Inflates a zlib or gzip stream (detected from its header). Returns the
  // inflated length, or 0 with *out set to null on any failure. The buffer
  // starts at outLengthHint bytes and doubles as needed.
  static int ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                     unsigned int outLengthHint);
  // The same with a hint of 256 KiB.
  static int ccInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out);

  // Reads and inflates a whole gzip file; -1 when it is missing, damaged or
  // its trailer's length or checksum does not match the data.
  static int ccInflateGZipFile(const char* filename, unsigned char** out);
  // Reads a CCZ file; -1 on a bad header, damaged data, or data whose length
  // differs from the header's.
  static int ccInflateCCZFile(const char* filename, unsigned char** out);

  // The worker: returns a zlib status (0 on success). On failure *out may
  // still hold a buffer, which the caller frees.
  static int ccInflateMemoryWithHint(unsigned char* in, unsigned int inLength, unsigned char** out,
                                     unsigned int* outLength, unsigned int outLengthHint);
};

}  // namespace crane2d

#endif

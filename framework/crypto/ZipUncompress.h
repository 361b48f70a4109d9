#ifndef FRAMEWORK_CRYPTO_ZIPUNCOMPRESS_H
#define FRAMEWORK_CRYPTO_ZIPUNCOMPRESS_H

#include <cstddef>

// Inflates a zlib stream followed by its 4-byte little-endian uncompressed
// length L. Returns Z_OK with *out = L bytes and a zero byte after them
// (allocated with new[]), or a zlib error code with *out null and *outLength
// 0: fewer than 5 bytes (Z_DATA_ERROR), a broken stream, or a stream that does
// not inflate to exactly L bytes (Z_DATA_ERROR). A length no zlib stream of
// this size could reach is refused before anything is allocated (Z_MEM_ERROR).
int zip_uncompress(const unsigned char* data, size_t length, unsigned char** out, size_t* outLength);

#endif

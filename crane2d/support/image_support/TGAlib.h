#ifndef CRANE2D_SUPPORT_IMAGE_SUPPORT_TGALIB_H
#define CRANE2D_SUPPORT_IMAGE_SUPPORT_TGALIB_H

namespace crane2d {

enum {
  TGA_OK,
  TGA_ERROR_FILE_OPEN,
  TGA_ERROR_READING_FILE,
  TGA_ERROR_INDEXED_COLOR,
  TGA_ERROR_MEMORY,
  TGA_ERROR_COMPRESSED_FILE,
};

// A loaded TGA picture. status is one of the codes above; imageData holds
// width x height x (pixelDepth / 8) bytes, R G B (A) for 24 and 32 bits.
struct sImageTGA {
  int status;
  unsigned char type;
  unsigned char pixelDepth;
  signed short width;
  signed short height;
  unsigned char* imageData;
  int flipped;
};

// Reads the header; false (status TGA_ERROR_MEMORY) when it is short.
bool tgaLoadHeader(unsigned char* buffer, unsigned long bufSize, sImageTGA* info);
// Copies uncompressed pixels (types 2 and 3); false when the data are short.
bool tgaLoadImageData(unsigned char* buffer, unsigned long bufSize, sImageTGA* info);
// Decodes run-length pixels (type 10) until the data end.
bool tgaLoadRLEImageData(unsigned char* buffer, unsigned long bufSize, sImageTGA* info);
// Reverses the row order and clears flipped.
void tgaFlipImage(sImageTGA* info);

// Null when the file cannot be read; otherwise a result whose status tells
// the outcome. Free it with tgaDestroy.
sImageTGA* tgaLoad(const char* filename);
void tgaDestroy(sImageTGA* info);

}  // namespace crane2d

#endif

#ifndef CRANE2D_PLATFORM_CCIMAGE_H
#define CRANE2D_PLATFORM_CCIMAGE_H

namespace crane2d {

enum EImageFormat {
  kCCImageFormatJPG = 0,
  kCCImageFormatPNG = 1,
  kCCImageFormatRawData = 2,
};

// A decoded bitmap: always 8-bit RGBA, 4 bytes per pixel, rows top-down,
// colour premultiplied by alpha (opaque pictures carry 255 alpha). Made from
// PNG or JPEG data, raw RGBA or rasterised text; saved as PNG or JPEG.
class CCImage final {
 public:
  // Low nibble: horizontal (2 right, 3 centre, else left); high nibble:
  // vertical (1 top, 2 bottom, else centre).
  enum ETextAlign {
    kAlignCenter = 0x33,
    kAlignTop = 0x13,
    kAlignTopRight = 0x12,
    kAlignRight = 0x32,
    kAlignBottomRight = 0x22,
    kAlignBottom = 0x23,
    kAlignBottomLeft = 0x21,
    kAlignLeft = 0x31,
    kAlignTopLeft = 0x11,
  };

  CCImage();
  ~CCImage();
  CCImage(const CCImage&) = delete;
  CCImage& operator=(const CCImage&) = delete;

  // PNG or JPEG data (recognised by content), or with kCCImageFormatRawData
  // width x height RGBA pixels. False, image unchanged, on bad data.
  bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt = kCCImageFormatPNG,
                         int nWidth = 0, int nHeight = 0, int nBitsPerComponent = 8);

  // White text on a transparent canvas at least as large as the box (0
  // means as large as the text), placed by the alignment code.
  bool initWithString(const char* pText, int nWidth = 0, int nHeight = 0,
                      ETextAlign eAlignMask = kAlignCenter, const char* pFontName = nullptr,
                      int nSize = 0);

  // PNG when the file's extension is .png (any case), JPEG otherwise; with
  // bIsToRGB the alpha channel is dropped. True only when the file was written.
  bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

  unsigned char* getData() { return m_pData; }
  int getDataLen() { return m_nWidth * m_nHeight; }
  bool hasAlpha() { return m_bHasAlpha; }
  bool isPremultipliedAlpha() { return m_bPreMulti; }

  virtual unsigned short getWidth() { return m_nWidth; }
  virtual unsigned short getHeight() { return m_nHeight; }
  virtual int getBitsPerComponent() { return m_nBitsPerComponent; }

 private:
  bool _initWithRawData(void* pData, int nDatalen, int nWidth, int nHeight, int nBitsPerComponent);
  void setPixels(unsigned short width, unsigned short height, int bitsPerComponent,
                 unsigned char* data);

  unsigned short m_nWidth;
  unsigned short m_nHeight;
  int m_nBitsPerComponent;
  unsigned char* m_pData;
  bool m_bHasAlpha;
  bool m_bPreMulti;
};

}  // namespace crane2d

#endif

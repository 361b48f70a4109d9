#ifndef CRANE2D_TEXTURES_CCTEXTURE2D_H
#define CRANE2D_TEXTURES_CCTEXTURE2D_H

#include <GLES/gl.h>

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCObject.h"
#include "crane2d/ccTypes.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/platform/CCImage.h"

namespace crane2d {

typedef enum {
  kCCTexture2DPixelFormat_Automatic = 0,
  kCCTexture2DPixelFormat_RGBA8888 = 1,
  kCCTexture2DPixelFormat_RGB888 = 2,
  kCCTexture2DPixelFormat_RGB565 = 3,
  kCCTexture2DPixelFormat_A8 = 4,
  kCCTexture2DPixelFormat_I8 = 5,
  kCCTexture2DPixelFormat_AI88 = 6,
  kCCTexture2DPixelFormat_RGBA4444 = 7,
  kCCTexture2DPixelFormat_RGB5A1 = 8,
  kCCTexture2DPixelFormat_PVRTC4 = 9,
  kCCTexture2DPixelFormat_PVRTC2 = 10,
  kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

// Min filter, mag filter, wrap S, wrap T.
typedef struct _ccTexParams {
  GLuint minFilter;
  GLuint magFilter;
  GLuint wrapS;
  GLuint wrapT;
} ccTexParams;

// One GL texture: its storage format and size in pixels (powers of two where
// the GPU needs them), the part holding the picture, and whether its colours
// are premultiplied. Needs the GL context current.
class CCTexture2D : public CCObject {
 public:
  CCTexture2D();
  ~CCTexture2D() override;

  virtual CCTexture2DPixelFormat getPixelFormat() { return m_ePixelFormat; }
  virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
  virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
  virtual GLuint getName() { return m_uName; }
  virtual CCSize getContentSizeInPixels() { return m_tContentSize; }
  virtual GLfloat getMaxS() { return m_fMaxS; }
  virtual void setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
  virtual GLfloat getMaxT() { return m_fMaxT; }
  virtual void setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
  virtual bool getHasPremultipliedAlpha() { return m_bHasPremultipliedAlpha; }
  virtual ccResolutionType getResolutionType() { return m_eResolutionType; }
  virtual void setResolutionType(ccResolutionType type) { m_eResolutionType = type; }

  // The content size in points: pixels divided by the content-scale factor.
  CCSize getContentSize();

  // Uploads the pixels (null: storage only) in the format. False, with no
  // storage made, for formats that have no plain upload (Automatic, I8,
  // PVRTC4, PVRTC2).
  bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                    unsigned int pixelsHigh, const CCSize& contentSize);
  bool initWithImage(CCImage* uiImage);
  bool initWithImage(CCImage* uiImage, ccResolutionType resolution);

  // Text rendered white on transparent, centred in a box of the text's size.
  bool initWithString(const char* text, const char* fontName, float fontSize);
  bool initWithString(const char* text, const CCSize& dimensions, CCTextAlignment alignment,
                      const char* fontName, float fontSize);
  // The same with an image alignment code (CCImage::ETextAlign).
  bool initWithStringVL(const char* text, const char* fontName, float fontSize);
  bool initWithStringVL(const char* text, const CCSize& dimensions, CCImage::ETextAlign alignment,
                        const char* fontName, float fontSize);

  bool initWithPVRFile(const char* file);
  static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

  void setTexParameters(ccTexParams* texParams);
  void setAntiAliasTexParameters();
  void setAliasTexParameters();
  void generateMipmap();

  // Bits per pixel of the texture's format; -1 outside the known formats.
  int bitsPerPixelForFormat();

  static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
  static CCTexture2DPixelFormat defaultAlphaPixelFormat();

  static unsigned long nextPOT(unsigned long x);

  // Multiplies the font size of every text texture; scripts may change it.
  static float fontScaleBeforeSendToNativeBitmap;

 protected:
  void setHasPremultipliedAlpha(bool premultiplied) { m_bHasPremultipliedAlpha = premultiplied; }

 private:
  // Rasterises the text at the font size times the class-wide font scale.
  bool renderString(const char* text, const CCSize& dimensions, CCImage::ETextAlign alignment,
                    const char* fontName, float fontSize);
  bool initPremultipliedATextureWithImage(CCImage* image, unsigned int pixelsWide, unsigned int pixelsHigh);

  CCTexture2DPixelFormat m_ePixelFormat;
  unsigned int m_uPixelsWide;
  unsigned int m_uPixelsHigh;
  GLuint m_uName;
  CCSize m_tContentSize;
  GLfloat m_fMaxS;
  GLfloat m_fMaxT;
  bool m_bHasPremultipliedAlpha;
  ccResolutionType m_eResolutionType;
};

}  // namespace crane2d

#endif

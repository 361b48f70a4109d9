#ifndef CRANE2D_TEXTURES_CCTEXTUREPVR_H
#define CRANE2D_TEXTURES_CCTEXTUREPVR_H

#include <GLES/gl.h>

#include "crane2d/cocoa/CCObject.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

enum { CC_PVRMIPMAP_MAX = 16 };

struct CCPVRMipmap {
  unsigned char* address;
  unsigned int len;
};

// Loads a PVR version 2 texture file (plain, .ccz or .gz) with its mipmap
// levels into a GL texture. CCTexture2D uses it as a temporary loader and
// takes over its GL name.
class CCTexturePVR : public CCObject {
 public:
  CCTexturePVR();
  ~CCTexturePVR() override;

  virtual GLuint getName() { return m_uName; }
  virtual unsigned int getWidth() { return m_uWidth; }
  virtual unsigned int getHeight() { return m_uHeight; }
  virtual CCTexture2DPixelFormat getFormat() { return m_eFormat; }
  virtual bool getHasAlpha() { return m_bHasAlpha; }
  virtual bool getRetainName() { return m_bRetainName; }
  virtual void setRetainName(bool retainName) { m_bRetainName = retainName; }

  bool initWithContentsOfFile(const char* path);
  // Parses the header and finds the levels; false on any inconsistency.
  bool unpackPVRData(unsigned char* data, unsigned int len);
  // Uploads the levels found; false on an unsupported format or a GL error.
  bool createGLTexture();

  unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
  const CCPVRMipmap& getMipmap(unsigned int level) const { return m_asMipmaps[level]; }

 private:
  GLuint m_uName;
  unsigned int m_uWidth;
  unsigned int m_uHeight;
  CCTexture2DPixelFormat m_eFormat;
  bool m_bHasAlpha;
  bool m_bRetainName;
  unsigned int m_uTableFormatIndex;
  unsigned int m_uNumberOfMipmaps;
  CCPVRMipmap m_asMipmaps[CC_PVRMIPMAP_MAX];
};

}  // namespace crane2d

#endif

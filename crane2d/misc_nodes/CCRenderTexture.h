#ifndef CRANE2D_MISC_NODES_CCRENDERTEXTURE_H
#define CRANE2D_MISC_NODES_CCRENDERTEXTURE_H

#include <memory>

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/platform/CCImage.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {

class CCSprite;

// An off-screen render target: a framebuffer with a power-of-two texture as
// its colour buffer, shown by a sprite flipped upside down. What is drawn
// between begin and end goes into the texture; its pixels can be read back,
// saved as PNG or JPEG, or kept as the texture's rebuild record.
class CCRenderTexture : public CCNode {
 public:
  CCRenderTexture();
  ~CCRenderTexture() override;

  // Sizes in points; null when the framebuffer cannot be made.
  static CCRenderTexture* renderTextureWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format);
  static CCRenderTexture* renderTextureWithWidthAndHeight(int w, int h);
  bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format);

  virtual CCSprite* getSprite() { return m_pSprite; }
  virtual void setSprite(CCSprite* sprite) { m_pSprite = sprite; }

  void begin();
  // Clears colour and depth; the GL clear colour is left as it was.
  void beginWithClear(float r, float g, float b, float a);
  // With `keepRecord` the pixels become the texture's rebuild record.
  void end(bool keepRecord = false);
  // The scripts' end: no rebuild record.
  void endToLua() { end(false); }
  void clear(float r, float g, float b, float a);

  // A rectangle in pixels from the bottom left (0 width and height: all of
  // it), cut at the texture's edges, first row the top one.
  bool getUIImageFromBuffer(CCImage* image, int x = 0, int y = 0, int width = 0, int height = 0);
  // The file kind follows the name (.png or else JPEG); false when the
  // pixels cannot be read or the file is not written.
  bool saveBuffer(const char* path, int x = 0, int y = 0, int width = 0, int height = 0);
  // Saved under the writable folder; the format does not choose the kind.
  bool saveBuffer(int format, const char* name, int x = 0, int y = 0, int width = 0, int height = 0);

  CCTexture2D* getTexture() const { return m_pTexture; }

  // Begins not yet ended: while above 0, drawing goes into a texture and
  // clipping must be worked out in that texture's pixels.
  static int drawingDepth();

 protected:
  CCSprite* m_pSprite = nullptr;
  GLuint m_uFBO = 0;
  GLint m_nOldFBO = 0;
  CCTexture2D* m_pTexture = nullptr;
  std::unique_ptr<CCImage> m_pUITextureImage;
  CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
  // The screen's scissor test is off inside the texture and back at end.
  GLboolean m_bOldScissorTest = GL_FALSE;
  GLint m_aOldScissorBox[4] = {0, 0, 0, 0};
};

}  // namespace crane2d

#endif

#ifndef CRANE2D_CCPROTOCOLS_H
#define CRANE2D_CCPROTOCOLS_H

#include "crane2d/ccTypes.h"

namespace crane2d {

class CCTexture2D;

// A node that shows a text.
class CCLabelProtocol {
 public:
  virtual void setString(const char* label) = 0;
  virtual const char* getString() = 0;
  virtual ~CCLabelProtocol() = default;
};

// Colour and opacity of a node that has them; containers pass colour and
// opacity on to children through this side.
class CCRGBAProtocol {
 public:
  virtual void setColor(const ccColor3B& color) = 0;
  virtual const ccColor3B& getColor() = 0;
  virtual GLubyte getOpacity() = 0;
  virtual void setOpacity(GLubyte opacity) = 0;
  // Whether opacity is folded into the colour (premultiplied content).
  virtual void setIsOpacityModifyRGB(bool value) = 0;
  virtual bool getIsOpacityModifyRGB() = 0;
  virtual ~CCRGBAProtocol() = default;
};

// The blend function a node draws with.
class CCBlendProtocol {
 public:
  virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
  virtual ccBlendFunc getBlendFunc() = 0;
  virtual ~CCBlendProtocol() = default;
};

// A node drawn from one texture, with its blend function.
class CCTextureProtocol : public CCBlendProtocol {
 public:
  virtual CCTexture2D* getTexture() = 0;
  virtual void setTexture(CCTexture2D* texture) = 0;
};

}  // namespace crane2d

#endif

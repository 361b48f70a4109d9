#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERCOLOR_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERCOLOR_H

#include "crane2d/CCProtocols.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"

namespace crane2d {

// A layer that fills its content rectangle with one colour and opacity. Its
// look ignores the node's alpha and colour multiplier.
class CCLayerColor : public CCLayer, public CCRGBAProtocol, public CCBlendProtocol {
 public:
  CCLayerColor() = default;
  ~CCLayerColor() override = default;

  // Window-sized, black, fully transparent.
  static CCLayerColor* node();
  static CCLayerColor* layerWithColorWidthHeight(const ccColor4B& color, GLfloat width,
                                                 GLfloat height);
  static CCLayerColor* layerWithColor(const ccColor4B& color);

  // Both always succeed; neither runs CCLayer's init.
  virtual bool initWithColorWidthHeight(const ccColor4B& color, GLfloat width, GLfloat height);
  virtual bool initWithColor(const ccColor4B& color);

  GLubyte getOpacity() override;
  void setOpacity(GLubyte opacity) override;
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;
  ccBlendFunc getBlendFunc() override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  void setIsOpacityModifyRGB(bool) override {}
  bool getIsOpacityModifyRGB() override { return false; }
  // Gives every vertex the colour and opacity.
  virtual void updateColor();

  void setContentSize(const CCSize& size) override;
  void draw() override;

  void changeWidthAndHeight(GLfloat width, GLfloat height);
  void changeWidth(GLfloat width);
  void changeHeight(GLfloat height);

  // The triangle strip as drawn: pixels and vertex colours, in the order
  // lower-left, lower-right, upper-left, upper-right.
  const ccVertex2F* getSquareVertices() const { return m_pSquareVertices; }
  const ccColor4B* getSquareColors() const { return m_pSquareColors; }

 protected:
  ccVertex2F m_pSquareVertices[4] = {};
  ccColor4B m_pSquareColors[4] = {};
  GLubyte m_cOpacity = 0;
  ccColor3B m_tColor = {0, 0, 0};
  ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace crane2d

#endif

#ifndef CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERGRADIENT_H
#define CRANE2D_LAYERS_SCENES_TRANSITIONS_NODES_CCLAYERGRADIENT_H

#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"

namespace crane2d {

// A colour layer whose corners blend from the start colour (the layer's
// colour) to the end colour along a direction vector. Compressed
// interpolation stretches the blend so that an axis or diagonal vector
// reaches both full colours at the corners.
class CCLayerGradient : public CCLayerColor {
 public:
  CCLayerGradient() = default;
  ~CCLayerGradient() override = default;

  static CCLayerGradient* node();
  // The vector defaults to (0, -1): start colour on top.
  static CCLayerGradient* layerWithColor(const ccColor4B& start, const ccColor4B& end);
  static CCLayerGradient* layerWithColor(const ccColor4B& start, const ccColor4B& end,
                                         const CCPoint& vector);

  using CCLayerColor::initWithColor;
  virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end);
  virtual bool initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& vector);
  virtual const ccColor3B& getStartColor();
  virtual void setStartColor(const ccColor3B& color);
  virtual const ccColor3B& getEndColor();
  virtual void setEndColor(const ccColor3B& color);
  virtual GLubyte getStartOpacity();
  virtual void setStartOpacity(GLubyte opacity);
  virtual GLubyte getEndOpacity();
  virtual void setEndOpacity(GLubyte opacity);
  virtual const CCPoint& getVector();
  virtual void setVector(const CCPoint& vector);
  virtual bool getIsCompressedInterpolation();
  virtual void setIsCompressedInterpolation(bool compressed);

  void updateColor() override;

 protected:
  ccColor3B m_endColor = {0, 0, 0};
  GLubyte m_cStartOpacity = 0;
  GLubyte m_cEndOpacity = 0;
  CCPoint m_AlongVector;
  bool m_bCompressedInterpolation = false;
};

}  // namespace crane2d

#endif

/*
 * Colours the four corners of a colour layer and leaves the change between them to OpenGL's
 * interpolation. The start colour is the base's m_tColor, while start and end each have an opacity
 * of their own, scaled by the layer's overall opacity. The setters here store a value and have
 * updateColor work out the corners afresh, so their order does not matter. Of the vector only the
 * direction counts, not the length.
 */
#include "crane2d/layers_scenes_transitions_nodes/CCLayerGradient.h"

#include <cmath>

#include "crane2d/CCDirector.h"

namespace crane2d {

// m_cOpacity is still 0 after this init and scales both end opacities, so the corners stay
// transparent until setOpacity raises it.
CCLayerGradient* CCLayerGradient::node() {
  auto* layer = new CCLayerGradient();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CCLayerGradient* CCLayerGradient::layerWithColor(const ccColor4B& start, const ccColor4B& end) {
  auto* layer = new CCLayerGradient();
  if (!layer->initWithColor(start, end)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CCLayerGradient* CCLayerGradient::layerWithColor(const ccColor4B& start, const ccColor4B& end,
                                                 const CCPoint& vector) {
  auto* layer = new CCLayerGradient();
  if (!layer->initWithColor(start, end, vector)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end) {
  return initWithColor(start, end, CCPoint(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end,
                                    const CCPoint& vector) {
  // These fields come first because initWithColorWidthHeight calls this class's updateColor, which
  // reads them. The start alpha is kept in m_cStartOpacity, so the layer's own opacity can begin
  // at 255.
  m_endColor = {end.r, end.g, end.b};
  m_cEndOpacity = end.a;
  m_cStartOpacity = start.a;
  m_AlongVector = vector;
  m_bCompressedInterpolation = true;
  CCSize size = CCDirector::sharedDirector()->getWinSize();
  return initWithColorWidthHeight(ccc4(start.r, start.g, start.b, 255), size.width, size.height);
}

// ---- colours ----

const ccColor3B& CCLayerGradient::getStartColor() { return m_tColor; }

void CCLayerGradient::setStartColor(const ccColor3B& color) { setColor(color); }

const ccColor3B& CCLayerGradient::getEndColor() { return m_endColor; }

void CCLayerGradient::setEndColor(const ccColor3B& color) {
  m_endColor = color;
  updateColor();
}

GLubyte CCLayerGradient::getStartOpacity() { return m_cStartOpacity; }

void CCLayerGradient::setStartOpacity(GLubyte opacity) {
  m_cStartOpacity = opacity;
  updateColor();
}

GLubyte CCLayerGradient::getEndOpacity() { return m_cEndOpacity; }

void CCLayerGradient::setEndOpacity(GLubyte opacity) {
  m_cEndOpacity = opacity;
  updateColor();
}

const CCPoint& CCLayerGradient::getVector() { return m_AlongVector; }

void CCLayerGradient::setVector(const CCPoint& vector) {
  m_AlongVector = vector;
  updateColor();
}

bool CCLayerGradient::getIsCompressedInterpolation() { return m_bCompressedInterpolation; }

void CCLayerGradient::setIsCompressedInterpolation(bool compressed) {
  m_bCompressedInterpolation = compressed;
  updateColor();
}

// ---- the corner colours ----

namespace {

// E + (S - E) x weight, truncated toward zero.
GLubyte blend(GLubyte start, GLubyte end, double weight) {
  // The int difference may be negative: start 0 and end 255 at weight 0.5 give 255 - 127.5, stored
  // as 127.
  return static_cast<GLubyte>(end + (static_cast<int>(start) - static_cast<int>(end)) * weight);
}

ccColor4B blend(const ccColor4B& start, const ccColor4B& end, double weight) {
  return {blend(start.r, end.r, weight), blend(start.g, end.g, weight),
          blend(start.b, end.b, weight), blend(start.a, end.a, weight)};
}

}  // namespace

void CCLayerGradient::updateColor() {
  CCLayerColor::updateColor();

  const double h =
      std::hypot(static_cast<double>(m_AlongVector.x), static_cast<double>(m_AlongVector.y));
  // No direction (or one a script made of inf or nan): the plain start colour.
  if (h == 0 || !std::isfinite(h)) return;

  const double c = std::sqrt(2.0);
  double ux = m_AlongVector.x / h;
  double uy = m_AlongVector.y / h;
  if (m_bCompressedInterpolation) {
    // Scaled with the same root of 2 as the weights below: a 32-bit one
    // leaves the full colours a hair short, and truncation then loses a step.
    const double stretch = c / (std::fabs(ux) + std::fabs(uy));
    // After the stretch |ux| + |uy| equals c. For (0, -1) uy becomes about -1.414, so the lower
    // corners get weight 0 and the upper ones 1; unstretched they would get about 0.146 and 0.854.
    ux *= stretch;
    uy *= stretch;
  }

  // At layer opacity 128, a start opacity of 200 becomes 100.
  const float opacity = m_cOpacity / 255.0f;
  const ccColor4B start = {m_tColor.r, m_tColor.g, m_tColor.b,
                           static_cast<GLubyte>(m_cStartOpacity * opacity)};
  const ccColor4B end = {m_endColor.r, m_endColor.g, m_endColor.b,
                         static_cast<GLubyte>(m_cEndOpacity * opacity)};

  // The weight is the start colour's share and falls along the vector. For (1, 1) the lower-left
  // corner gets 1, the upper-right 0 and the other two 0.5. As |ux| + |uy| does not exceed c,
  // weights stay between 0 and 1.
  m_pSquareColors[0] = blend(start, end, (c + ux + uy) / (2 * c));  // lower-left
  m_pSquareColors[1] = blend(start, end, (c - ux + uy) / (2 * c));  // lower-right
  m_pSquareColors[2] = blend(start, end, (c + ux - uy) / (2 * c));  // upper-left
  m_pSquareColors[3] = blend(start, end, (c - ux - uy) / (2 * c));  // upper-right
}

}  // namespace crane2d

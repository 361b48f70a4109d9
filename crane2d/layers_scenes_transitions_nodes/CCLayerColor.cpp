/*
 * Keeps a rectangle as four corner vertices and four corner colours and draws it as a triangle
 * strip. Size changes go through setContentSize, which scales points to pixels for the vertices;
 * colour and opacity changes go through updateColor, which refills the colours. As updateColor is
 * virtual, a subclass can colour the corners separately and still use the setters and draw.
 * Drawing expects GL_ONE, GL_ONE_MINUS_SRC_ALPHA as the current blend function and restores it
 * after changing it.
 */
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"

#include "crane2d/CCDirector.h"
#include "crane2d/ccMacros.h"

namespace crane2d {

// This path uses CCLayer's init, so colour, opacity and blend function keep the values of their
// field initialisers.
CCLayerColor* CCLayerColor::node() {
  auto* layer = new CCLayerColor();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CCLayerColor* CCLayerColor::layerWithColorWidthHeight(const ccColor4B& color, GLfloat width,
                                                      GLfloat height) {
  auto* layer = new CCLayerColor();
  if (!layer->initWithColorWidthHeight(color, width, height)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CCLayerColor* CCLayerColor::layerWithColor(const ccColor4B& color) {
  auto* layer = new CCLayerColor();
  layer->initWithColorWidthHeight(color, CCDirector::sharedDirector()->getWinSize().width,
                                  CCDirector::sharedDirector()->getWinSize().height);
  layer->autorelease();
  return layer;
}

bool CCLayerColor::initWithColorWidthHeight(const ccColor4B& color, GLfloat width, GLfloat height) {
  m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  m_tColor = {color.r, color.g, color.b};
  m_cOpacity = color.a;
  // setContentSize writes just the coordinates that depend on the size; the zeros of the left and
  // lower edges are set here.
  for (ccVertex2F& vertex : m_pSquareVertices) vertex = {0, 0};
  updateColor();
  setContentSize(CCSize(width, height));
  return true;
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
  CCSize size = CCDirector::sharedDirector()->getWinSize();
  initWithColorWidthHeight(color, size.width, size.height);
  return true;
}

// ---- colour and blending ----

GLubyte CCLayerColor::getOpacity() { return m_cOpacity; }

void CCLayerColor::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  updateColor();
}

const ccColor3B& CCLayerColor::getColor() { return m_tColor; }

void CCLayerColor::setColor(const ccColor3B& color) {
  m_tColor = color;
  updateColor();
}

ccBlendFunc CCLayerColor::getBlendFunc() { return m_tBlendFunc; }

void CCLayerColor::setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }

void CCLayerColor::updateColor() {
  for (ccColor4B& color : m_pSquareColors) {
    color = {m_tColor.r, m_tColor.g, m_tColor.b, m_cOpacity};
  }
}

// ---- size ----

void CCLayerColor::setContentSize(const CCSize& size) {
  // With a factor of 2, a size of 100 x 50 puts the corners at (0, 0), (200, 0), (0, 100) and
  // (200, 100), while the node is given 100 x 50.
  const float factor = CC_CONTENT_SCALE_FACTOR();
  m_pSquareVertices[1].x = size.width * factor;
  m_pSquareVertices[2].y = size.height * factor;
  m_pSquareVertices[3] = {size.width * factor, size.height * factor};
  CCLayer::setContentSize(size);
}

void CCLayerColor::changeWidthAndHeight(GLfloat width, GLfloat height) {
  setContentSize(CCSize(width, height));
}

// The height comes from the stored content size; taken from the vertices, it would be scaled by
// the factor a second time.
void CCLayerColor::changeWidth(GLfloat width) {
  setContentSize(CCSize(width, m_tContentSize.height));
}

void CCLayerColor::changeHeight(GLfloat height) {
  setContentSize(CCSize(m_tContentSize.width, height));
}

// ---- drawing ----

void CCLayerColor::draw() {
  CCLayer::draw();
  // The strip has no texture coordinates, so texturing is off for this draw and on again at the
  // end for whatever draws next.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);

  glVertexPointer(2, GL_FLOAT, 0, m_pSquareVertices);
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_pSquareColors);

  // The vertex colours are not premultiplied: below full opacity they need
  // the source alpha applied.
  bool newBlend = false;
  if (m_tBlendFunc.src != GL_ONE || m_tBlendFunc.dst != GL_ONE_MINUS_SRC_ALPHA) {
    newBlend = true;
    glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
  } else if (m_cOpacity != 255) {
    newBlend = true;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }

  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

  if (newBlend) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
}

}  // namespace crane2d

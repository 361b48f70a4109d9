/*
 * Renders small node trees into the real framebuffer and reads single pixels back, so that draw
 * order and transforms are judged by the colour that ends up on top. The fixture prepares the view
 * and a 2D projection before each test, and its render helper clears, visits and reads one pixel.
 * Overlapping solid squares make the order visible, and a black pixel means nothing was drawn
 * there.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <array>
#include <cstdint>

#include "crane2d/CCDirector.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/support/CCPointExtension.h"
#include "hostkit/gl/Frame.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;

// Test-only drawing node: fills its content rectangle with one colour,
// leaving the engine's default GL state as it found it.
class SolidQuad : public CCNode {
 public:
  static SolidQuad* make(GLubyte r, GLubyte g, GLubyte b) {
    auto* quad = new SolidQuad();
    quad->m_color = {r, g, b};
    quad->setContentSize(CCSize(100, 100));
    quad->autorelease();
    return quad;
  }

  void draw() override {
    const CCSize& size = getContentSizeInPixels();
    const GLfloat vertices[] = {0, 0, size.width, 0, 0, size.height, size.width, size.height};
    // Only vertex positions are supplied, so the texture and colour arrays go off first. With the
    // colour array left on, GL would take colours from it instead of from glColor4ub.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor4ub(m_color[0], m_color[1], m_color[2], 255);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    // The corners are listed bottom left, bottom right, top left, top right, the order in which a
    // four-vertex strip fills the rectangle.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glColor4ub(255, 255, 255, 255);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
  }

 private:
  std::array<GLubyte, 3> m_color{};
};

class VisitReadback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    EAGLView::sharedEGLView()->layoutIfNeeded();
    CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
  }
  void TearDown() override { testsupport::drainPool(); }

  // Clears, visits the node and reads the pixel at (x, y), GL coordinates.
  std::array<std::uint8_t, 3> render(CCNode* root, int x, int y) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    root->visit();
    hostkit::Frame frame = hostkit::readFramebuffer(x, y, 1, 1);
    std::array<std::uint8_t, 4> pixel = frame.pixel(0, 0);
    return {pixel[0], pixel[1], pixel[2]};
  }

  using Rgb = std::array<std::uint8_t, 3>;
};

TEST_F(VisitReadback, HigherZSiblingIsDrawnOnTop) {
  CCNode* root = CCNode::node();
  SolidQuad* red = SolidQuad::make(255, 0, 0);
  SolidQuad* green = SolidQuad::make(0, 255, 0);
  green->setPosition(ccp(50, 50));
  root->addChild(red, 1);
  root->addChild(green, -1);
  // Red covers 0 to 100 on both axes and green 50 to 150, so (75, 75) lies in both and shows
  // whichever is drawn last.
  EXPECT_EQ(render(root, 75, 75), (Rgb{255, 0, 0}));
  EXPECT_EQ(render(root, 125, 125), (Rgb{0, 255, 0}));  // only green reaches here
  EXPECT_EQ(render(root, 25, 25), (Rgb{255, 0, 0}));
  EXPECT_EQ(render(root, 300, 300), (Rgb{0, 0, 0}));

  root->reorderChild(green, 2);
  EXPECT_EQ(render(root, 75, 75), (Rgb{0, 255, 0}));
}

TEST_F(VisitReadback, ParentDrawsBetweenNegativeAndOtherChildren) {
  SolidQuad* parent = SolidQuad::make(0, 0, 255);
  parent->setPosition(ccp(200, 100));
  SolidQuad* child = SolidQuad::make(255, 255, 0);
  parent->addChild(child, -1);
  // Child positions are relative to the parent.
  EXPECT_EQ(render(parent, 250, 150), (Rgb{0, 0, 255}));
  parent->reorderChild(child, 0);
  EXPECT_EQ(render(parent, 250, 150), (Rgb{255, 255, 0}));
  // A scaled, rotated parent carries the child with it.
  parent->setRotation(90);  // clockwise: the quad now hangs below the position
  // A clockwise quarter turn about (200, 100) sends a local point (x, y) to (200 + y, 100 - x).
  // The square now covers x 200 to 300 and y 0 to 100, which takes in (250, 50) but no longer
  // (250, 150).
  EXPECT_EQ(render(parent, 250, 50), (Rgb{255, 255, 0}));
  EXPECT_EQ(render(parent, 250, 150), (Rgb{0, 0, 0}));
}

}  // namespace

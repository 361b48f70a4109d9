/*
 * Draws small node trees and reads pixels back to prove that nested scissor boxes intersect and
 * that the outer box applies again once the inner node is done. The remaining tests need no
 * drawing: they check the scissor getters, the touch test against the box, and the grey flag.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "framework/display/VLBaseNode.h"
#include "tests/support/crane2d/RenderReadback.h"

using namespace crane2d;
using namespace vortlane;

namespace {

using testsupport::Rgb;
const Rgb kBlack{0, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

// The frame as the engine's default state draws it, the scissor off again.
void renderUnclipped(CCNode* root) {
  testsupport::render(root);
  // An enabled scissor limits glClear too, so one left on could keep pixels of an earlier case.
  glDisable(GL_SCISSOR_TEST);
}

struct Probe {
  int x, y;
  Rgb colour;
};

// An outer clip (0, 0, 100, 100) holding a green inner clip and, after it, a
// blue layer from x 70 that must be clipped by the outer box alone.
TEST(Clipping, NestedBoxesIntersectAndTheOuterBoxReturnsForLaterSiblings) {
  ASSERT_TRUE(testsupport::ensureGLView());
  // In the overlapping case the inner box 50 to 150 meets the outer 0 to 100 and leaves 50 to 100,
  // so (60, 60) is green while (120, 60) is black. In the disjoint case nothing is left, and (160,
  // 160) must be black rather than drawn unclipped.
  const struct {
    const char* name;
    CCRect inner;
    std::vector<Probe> probes;
  } cases[] = {
      {"inner inside", CCRect(10, 10, 40, 40), {{20, 20, kGreen}, {55, 55, kBlack}, {80, 10, kBlue}, {150, 10, kBlack}}},
      {"overlapping", CCRect(50, 50, 100, 100), {{60, 60, kGreen}, {120, 60, kBlack}, {40, 40, kBlack}, {80, 10, kBlue}}},
      {"disjoint", CCRect(150, 150, 50, 50), {{160, 160, kBlack}, {20, 20, kBlack}, {80, 10, kBlue}, {80, 150, kBlack}}},
  };
  for (const auto& c : cases) {
    CCNode* root = CCNode::node();
    VLBaseNode* outer = VLBaseNode::node();
    outer->setScissorRect(CCRect(0, 0, 100, 100));
    root->addChild(outer);
    VLBaseNode* inner = VLBaseNode::node();
    inner->setScissorRect(c.inner);
    // Larger than any of the inner boxes, so only clipping decides where green ends.
    inner->addChild(CCLayerColor::layerWithColorWidthHeight(ccc4(0, 255, 0, 255), 480, 320));
    outer->addChild(inner);
    CCLayerColor* blue = CCLayerColor::layerWithColorWidthHeight(ccc4(0, 0, 255, 255), 300, 300);
    blue->setPosition(CCPoint(70, 0));
    outer->addChild(blue);

    renderUnclipped(root);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(testsupport::pixelAt(p.x, p.y), p.colour) << c.name << " at " << p.x << "," << p.y;
    }
    // A flag left set would make the next tree start as if it were already inside a clip.
    EXPECT_FALSE(VLBaseNode::isSissorActive) << c.name;
    CCPoolManager::getInstance()->pop();
  }
}

TEST(Clipping, ScissorRectGettersAndTouchTest) {
  VLBaseNode* node = VLBaseNode::node();
  // Recognisable values, so that a refused getter can be seen to leave them alone.
  CCRect out(1, 2, 3, 4);
  EXPECT_FALSE(node->getScissorRect(out));
  EXPECT_EQ(out.origin.x, 1);
  node->setPosition(CCPoint(100, 100));
  // The box is relative to the node, so at (100, 100) it covers x 100 to 150 and y 100 to 120.
  node->setScissorRect(CCRect(0, 0, 50, 20));
  EXPECT_TRUE(node->getScissorRect(out));
  EXPECT_EQ(out.size.width, 50);
  EXPECT_FALSE(node->isSureTouchNotInSelf(CCPoint(150, 120)));  // edges count as inside
  EXPECT_TRUE(node->isSureTouchNotInSelf(CCPoint(151, 110)));

  CCNode* mask = CCNode::node();
  mask->setContentSize(CCSize(30, 30));
  node->addChild(mask);
  node->setScissorMaskNode(mask);
  node->setScissorMaskNode(nullptr);
  EXPECT_TRUE(node->getScissorRect(out));
  // Clearing the mask node keeps the box taken from it: the width is 30, not the earlier 50.
  EXPECT_EQ(out.size.width, 30);
  CCPoolManager::getInstance()->pop();
}

TEST(Clipping, GreyStateWithoutAMaskSourceIsRecordedOnly) {
  VLBaseNode* node = VLBaseNode::node();
  node->setIsGrey(true);
  EXPECT_TRUE(node->getIsGrey());
  EXPECT_EQ(node->getChildrenCount(), 0u);
  node->setIsGrey(false);
  node->cleanGrey();
  EXPECT_FALSE(node->getIsGrey());
  CCPoolManager::getInstance()->pop();
}

}  // namespace

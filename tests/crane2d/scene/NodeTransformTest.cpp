/*
 * Checks node geometry against results worked out by hand: matrices to the parent and to the
 * world, point conversions, hit tests, bounding rectangles and pixel copies. The matrix tables
 * describe nodes as NodeSetup values, which apply writes through the setters before the result is
 * compared. A matrix is listed as a, b, c, d, tx, ty and maps a point to x' = a*x + c*y + tx and
 * y' = b*x + d*y + ty. Nodes made by the factory are autoreleased, so each test drains the pool at
 * its end.
 */
#include <gtest/gtest.h>

#include "crane2d/CCDirector.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCAffineTransform.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;

// The defaults describe an untransformed node, so a table row lists fields only up to the last one
// it changes. Rows are filled by position, so reordering the members would change their meaning.
struct NodeSetup {
  CCPoint position{0, 0};
  CCPoint anchor{0, 0};
  CCSize size{0, 0};
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
  float skewX = 0;
  float skewY = 0;
  bool relativeAnchor = true;
};

// Writes every field, defaults included, so the result does not depend on what the node held
// before.
void apply(CCNode* node, const NodeSetup& setup) {
  node->setContentSize(setup.size);
  node->setAnchorPoint(setup.anchor);
  node->setPosition(setup.position);
  node->setScaleX(setup.scaleX);
  node->setScaleY(setup.scaleY);
  node->setRotation(setup.rotation);
  node->setSkewX(setup.skewX);
  node->setSkewY(setup.skewY);
  node->setIsRelativeAnchorPoint(setup.relativeAnchor);
}

// The offsets get a wider tolerance than the other four terms, since they combine larger numbers
// and gather more float rounding.
void expectTransform(const CCAffineTransform& actual, const CCAffineTransform& expected) {
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.c, expected.c, 1e-4);
  EXPECT_NEAR(actual.d, expected.d, 1e-4);
  EXPECT_NEAR(actual.tx, expected.tx, 1e-3);
  EXPECT_NEAR(actual.ty, expected.ty, 1e-3);
}

struct TransformCase {
  const char* name;
  NodeSetup node;
  CCAffineTransform expected;  // node to parent, worked out by hand
};

// Rotation turns clockwise: the matrix is that of -rotation.
const float kCos30 = 0.8660254f;

// The anchor offset goes through the matrix too. A centred anchor on 100 x 50 gives 10 - 50 = -40
// and 10 - 25 = -15; scaled by 2 on 10 x 10 it gives -2 * 5 = -10. In "skew then scale" the point
// is scaled before it is skewed, so c stays 1 and is not doubled. In the last row the anchor is
// (10, 5), so tx = 100 - (10 * 2cos30 + 5 * 1) and ty = 50 - (10 * -1 + 5 * 2cos30).
const TransformCase kTransformCases[] = {
    {"identity", {}, {1, 0, 0, 1, 0, 0}},
    {"position", {{10, 20}}, {1, 0, 0, 1, 10, 20}},
    {"anchor centred on position", {{10, 10}, {0.5f, 0.5f}, {100, 50}}, {1, 0, 0, 1, -40, -15}},
    {"anchor without size", {{10, 10}, {0.5f, 0.5f}, {0, 0}}, {1, 0, 0, 1, 10, 10}},
    {"relative anchor off puts the corner on the position",
     {{10, 10}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, 0, 0, false},
     {1, 0, 0, 1, 10, 10}},
    {"rotation 90 is clockwise", {{5, 0}, {}, {}, 1, 1, 90}, {0, -1, 1, 0, 5, 0}},
    {"rotation -90", {{}, {}, {}, 1, 1, -90}, {0, 1, -1, 0, 0, 0}},
    {"scale", {{1, 1}, {}, {}, 2, 3}, {2, 0, 0, 3, 1, 1}},
    {"scale about the anchor", {{0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 2}, {2, 0, 0, 2, -10, -10}},
    {"skew X", {{}, {}, {}, 1, 1, 0, 45, 0}, {1, 0, 1, 1, 0, 0}},
    {"skew Y", {{}, {}, {}, 1, 1, 0, 0, 45}, {1, 1, 0, 1, 0, 0}},
    {"skew then scale", {{3, 4}, {}, {}, 2, 1, 0, 45, 0}, {2, 0, 1, 1, 3, 4}},
    {"rotation, scale, anchor and position",
     {{100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 2, 30},
     {2 * kCos30, -1, 1, 2 * kCos30, 100 - 20 * kCos30 - 5, 50 + 10 - 10 * kCos30}},
};

TEST(NodeTransform, NodeToParentMatchesHandComputedMatrices) {
  for (const TransformCase& c : kTransformCases) {
    SCOPED_TRACE(c.name);
    CCNode* node = CCNode::node();
    // Prime the cache first: every setter must mark it dirty again.
    node->nodeToParentTransform();
    // The inverse is cached separately, so it is computed early as well.
    node->parentToNodeTransform();
    apply(node, c.node);
    expectTransform(node->nodeToParentTransform(), c.expected);
    // The inverse undoes it.
    CCAffineTransform roundTrip =
        CCAffineTransformConcat(node->nodeToParentTransform(), node->parentToNodeTransform());
    // A matrix joined with its inverse must give the identity, which also catches an inverse left
    // over from before apply.
    expectTransform(roundTrip, {1, 0, 0, 1, 0, 0});
  }
  testsupport::drainPool();
}

TEST(NodeTransform, RotatedNodeMapsLocalXAxisDownwards) {
  CCNode* node = CCNode::node();
  node->setPosition(ccp(7, 3));
  node->setRotation(90);
  // At 90 degrees clockwise the local point (1, 0) turns to (0, -1), and adding the position (7,
  // 3) gives (7, 2).
  CCPoint p = CCPointApplyAffineTransform(CCPoint(1, 0), node->nodeToParentTransform());
  EXPECT_NEAR(p.x, 7, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  testsupport::drainPool();
}

struct WorldCase {
  const char* name;
  NodeSetup parent;
  NodeSetup child;
  CCAffineTransform expectedWorld;
};

// The child's own position goes through the parent's matrix. Scaled parent: 100 + 2 * 10 = 120 and
// 100 + 2 * 5 = 110. Rotated parent: (10, 0) turns to (0, -10), giving (50, -10). Both scaled: the
// factors multiply to 2 * 5 = 10 and 3 * 7 = 21.
const WorldCase kWorldCases[] = {
    {"scaled parent", {{100, 100}, {}, {}, 2, 2}, {{10, 5}}, {2, 0, 0, 2, 120, 110}},
    {"rotated parent", {{50, 0}, {}, {}, 1, 1, 90}, {{10, 0}}, {0, -1, 1, 0, 50, -10}},
    {"both scaled", {{0, 0}, {}, {}, 2, 3}, {{1, 1}, {}, {}, 5, 7}, {10, 0, 0, 21, 2, 3}},
};

TEST(NodeTransform, WorldTransformConcatenatesAncestors) {
  for (const WorldCase& c : kWorldCases) {
    SCOPED_TRACE(c.name);
    // The top node keeps its defaults and adds nothing to the result, but it makes the walk to the
    // world pass through more than one ancestor.
    CCNode* grand = CCNode::node();
    CCNode* parent = CCNode::node();
    CCNode* child = CCNode::node();
    grand->addChild(parent);
    parent->addChild(child);
    apply(parent, c.parent);
    apply(child, c.child);
    expectTransform(child->nodeToWorldTransform(), c.expectedWorld);
    expectTransform(CCAffineTransformConcat(child->nodeToWorldTransform(),
                                            child->worldToNodeTransform()),
                    {1, 0, 0, 1, 0, 0});
    // Points round-trip through world space.
    CCPoint world = child->convertToWorldSpace(ccp(3, 4));
    CCPoint back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
  }
  testsupport::drainPool();
}

TEST(NodeTransform, AnchorRelativeConversions) {
  CCNode* node = CCNode::node();
  node->setContentSize(CCSize(100, 50));
  node->setAnchorPoint(ccp(0.5f, 0.5f));
  node->setPosition(ccp(200, 100));
  // The anchor sits on the position.
  CCPoint centre = node->convertToNodeSpaceAR(ccp(200, 100));
  EXPECT_NEAR(centre.x, 0, 1e-5);
  EXPECT_NEAR(centre.y, 0, 1e-5);
  // The input is measured from the anchor, which sits at (200, 100), so (10, -5) lands on (210,
  // 95).
  CCPoint world = node->convertToWorldSpaceAR(ccp(10, -5));
  EXPECT_NEAR(world.x, 210, 1e-5);
  EXPECT_NEAR(world.y, 95, 1e-5);
  // Without AR the origin is the lower left corner, at (200 - 50, 100 - 25) = (150, 75).
  CCPoint corner = node->convertToNodeSpace(ccp(150, 75));
  EXPECT_NEAR(corner.x, 0, 1e-5);
  EXPECT_NEAR(corner.y, 0, 1e-5);
  testsupport::drainPool();
}

TEST(NodeTransform, SettersWithTheCurrentValueLeaveTheCacheAlone) {
  CCNode* node = CCNode::node();
  node->setContentSize(CCSize(10, 10));
  node->setAnchorPoint(ccp(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(node->getAnchorPointInPixels().x, 5);
  node->setContentSize(CCSize(20, 10));
  // The pixel anchor is derived from the relative anchor and the size, so a new size moves it
  // without another setAnchorPoint: 0.5 * 20 = 10. Setting the size in pixels must do the same:
  // 0.5 * 40 = 20.
  EXPECT_FLOAT_EQ(node->getAnchorPointInPixels().x, 10);
  node->setContentSizeInPixels(CCSize(40, 10));
  EXPECT_FLOAT_EQ(node->getContentSize().width, 40);
  EXPECT_FLOAT_EQ(node->getAnchorPointInPixels().x, 20);
  testsupport::drainPool();
}

TEST(NodeTransform, HitTestCountsTheBorderAsInside) {
  struct HitCase {
    CCSize size;
    CCPoint point;
    bool hit;
  };
  // Points are relative to the node's corner. All four edges belong to the node, so one without
  // any size is still hit at exactly its origin.
  const HitCase cases[] = {
      {{100, 50}, {0, 0}, true},       {{100, 50}, {100, 50}, true},
      {{100, 50}, {100.5f, 50}, false}, {{100, 50}, {-0.5f, 10}, false},
      {{100, 50}, {50, 25}, true},     {{0, 0}, {0, 0}, true},
      {{0, 0}, {0.5f, 0}, false},
  };
  for (const HitCase& c : cases) {
    CCNode* node = CCNode::node();
    // The node is moved off the origin and each point is shifted by the same amount, so a hit test
    // that ignored the position would fail.
    node->setPosition(ccp(30, 40));
    node->setContentSize(c.size);
    EXPECT_EQ(node->isTouchHitSelf(ccp(c.point.x + 30, c.point.y + 40)), c.hit)
        << c.size.width << "x" << c.size.height << " at " << c.point.x << "," << c.point.y;
  }
  testsupport::drainPool();
}

// A node that reports its content size as not being what it really shows.
class NoContentNode : public CCNode {
 public:
  bool isContextSizeAsActualContextSize() override { return false; }
};

TEST(NodeTransform, NodeWithoutDrawnContentIsNeverHit) {
  // Made with new and not by the factory, so the test holds the one retain and releases it itself.
  auto* node = new NoContentNode();
  node->setContentSize(CCSize(100, 100));
  EXPECT_FALSE(node->isTouchHitSelf(ccp(10, 10)));
  CCRect rect;
  node->getBoundRectInParent(rect, true);
  // The size of 100 x 100 is set but must not show up in the rectangle.
  EXPECT_TRUE(CCRect::CCRectEqualToRect(rect, CCRectZero));
  node->release();
  testsupport::drainPool();
}

void expectRect(const CCRect& actual, const CCRect& expected) {
  EXPECT_FLOAT_EQ(actual.origin.x, expected.origin.x);
  EXPECT_FLOAT_EQ(actual.origin.y, expected.origin.y);
  EXPECT_FLOAT_EQ(actual.size.width, expected.size.width);
  EXPECT_FLOAT_EQ(actual.size.height, expected.size.height);
}

TEST(NodeTransform, BoundRectangles) {
  CCNode* lone = CCNode::node();
  lone->setContentSize(CCSize(50, 20));
  lone->setPosition(ccp(100, 100));
  // The anchor is left at its default, the lower left corner, so the rectangle starts at the
  // position.
  expectRect(lone->getBoundRect(true), CCRect(100, 100, 50, 20));
  expectRect(lone->boundingBox(), CCRect(100, 100, 50, 20));

  CCNode* empty = CCNode::node();
  expectRect(empty->getBoundRectAsSelf(true), CCRect(0, 0, 0, 0));

  // Only invisible children: the node's own rectangle.
  CCNode* owner = CCNode::node();
  owner->setContentSize(CCSize(40, 40));
  owner->setPosition(ccp(5, 5));
  CCNode* hidden = CCNode::node();
  hidden->setContentSize(CCSize(500, 500));
  // The hidden child reaches from -100 to 400 on both axes and so covers the owner's 40 x 40
  // completely; counting it by mistake cannot go unnoticed.
  hidden->setPosition(ccp(-100, -100));
  hidden->setIsVisible(false);
  owner->addChild(hidden);
  expectRect(owner->getBoundRectAsSelf(true), CCRect(0, 0, 40, 40));
  // The same rectangle in the parent's space, moved by the owner's position.
  expectRect(owner->getBoundRect(true), CCRect(5, 5, 40, 40));
  // Without the visible-only flag the hidden child counts.
  expectRect(owner->getBoundRectAsSelf(false), CCRect(-100, -100, 500, 500));

  // Children widen the box; a scaled parent scales the result into its parent.
  CCNode* group = CCNode::node();
  group->setScale(2);
  group->setPosition(ccp(1, 1));
  CCNode* a = CCNode::node();
  a->setContentSize(CCSize(10, 10));
  a->setPosition(ccp(-5, 0));
  CCNode* b = CCNode::node();
  b->setContentSize(CCSize(10, 10));
  b->setPosition(ccp(20, 30));
  group->addChild(a);
  group->addChild(b);
  // The first child covers x -5 to 5 and y 0 to 10, the second x 20 to 30 and y 30 to 40, so the
  // joint box runs from (-5, 0) to (30, 40).
  expectRect(group->getBoundRectAsSelf(true), CCRect(-5, 0, 35, 40));
  // Scaling by 2 and adding the position (1, 1) gives x = -10 + 1 = -9, y = 0 + 1 = 1 and a size
  // of 70 x 80.
  expectRect(group->getBoundRect(true), CCRect(-9, 1, 70, 80));
  testsupport::drainPool();
}

TEST(NodeTransform, ContentScaleFactorKeepsPixelCopies) {
  ASSERT_TRUE(testsupport::ensureGLView());
  CCDirector* director = CCDirector::sharedDirector();
  // The factor is kept on the shared director, so it is set back to 1 at the end; the other tests
  // in this group take points and pixels as equal.
  director->setContentScaleFactor(2);
  CCNode* node = CCNode::node();
  node->setPosition(ccp(10, 15));
  EXPECT_FLOAT_EQ(node->getPositionInPixels().x, 20);
  EXPECT_FLOAT_EQ(node->getPositionInPixels().y, 30);
  // Writing the pixel copy updates the point copy as well, so both setters can be mixed.
  node->setPositionInPixels(ccp(20, 20));
  EXPECT_FLOAT_EQ(node->getPosition().x, 10);
  EXPECT_FLOAT_EQ(node->getPosition().y, 10);
  node->setVertexZ(5);
  EXPECT_FLOAT_EQ(node->getVertexZ(), 5);
  node->setContentSize(CCSize(30, 40));
  EXPECT_FLOAT_EQ(node->getContentSizeInPixels().width, 60);
  EXPECT_FLOAT_EQ(node->getContentSizeInPixels().height, 80);
  // The transform is in pixels, conversions in points.
  expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 20, 20});
  // Points go in and come out: (12 - 10, 13 - 10) = (2, 3), although the matrix used on the way
  // holds an offset of 20 pixels.
  CCPoint local = node->convertToNodeSpace(ccp(12, 13));
  EXPECT_NEAR(local.x, 2, 1e-5);
  EXPECT_NEAR(local.y, 3, 1e-5);
  expectRect(node->boundingBox(), CCRect(10, 10, 30, 40));
  director->setContentScaleFactor(1);
  testsupport::drainPool();
}

}  // namespace

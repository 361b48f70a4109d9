#include <gtest/gtest.h>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/tileMap_parallax_nodes/CCParallaxNode.h"
#include "tests/support/crane2d/SharedGLView.h"

using namespace crane2d;

namespace {

bool near(const CCPoint& a, const CCPoint& b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

// Visits need a GL context: the node pushes the matrix.
class ParallaxNodeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::ensureGLView()); }
};

TEST_F(ParallaxNodeTest, ChildrenMoveByTheirRatioPlusOffset) {
  CCParallaxNode* parallax = CCParallaxNode::node();
  parallax->setPosition(CCPoint(100, 0));
  const struct {
    CCPoint ratio, offset, expected;
  } cases[] = {
      {CCPoint(0.5f, 1), CCPoint(10, 20), CCPoint(-40, 20)},   // (100 * 0.5 - 100 + 10, 20)
      {CCPoint(1, 1), CCPoint(0, 0), CCPoint(0, 0)},            // moves with the node
      {CCPoint(0, 0), CCPoint(5, 6), CCPoint(-95, 6)},          // stays where its offset puts it
  };
  CCNode* children[3];
  for (int i = 0; i < 3; ++i) {
    children[i] = CCNode::node();
    parallax->addChild(children[i], i, cases[i].ratio, cases[i].offset);
  }
  // On adding: ratio times the node's own position plus the offset.
  EXPECT_TRUE(near(children[0]->getPosition(), CCPoint(60, 20)));
  parallax->visit();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(children[i]->getPosition(), cases[i].expected)) << i;

  // An unmoved node leaves its children alone.
  children[0]->setPosition(CCPoint(1, 1));
  parallax->visit();
  EXPECT_TRUE(near(children[0]->getPosition(), CCPoint(1, 1)));

  // Ancestors count: the absolute position is what moves the children.
  CCNode* parent = CCNode::node();
  parent->addChild(parallax);
  parent->setPosition(CCPoint(100, 40));
  EXPECT_TRUE(near(parallax->absolutePosition(), CCPoint(200, 40)));
  parallax->visit();
  EXPECT_TRUE(near(children[0]->getPosition(), CCPoint(-90, 20)));   // 200 * 0.5 - 200 + 10
  EXPECT_TRUE(near(children[2]->getPosition(), CCPoint(-195, -34)));  // -200 + 5, -40 + 6
}

TEST_F(ParallaxNodeTest, EntriesFollowTheChildren) {
  CCParallaxNode* parallax = CCParallaxNode::node();
  CCNode* a = CCNode::node();
  CCNode* b = CCNode::node();
  parallax->addChild(a, 0, CCPoint(1, 1), CCPointZero);
  parallax->addChild(b, 1, CCPoint(2, 2), CCPointZero);
  ASSERT_EQ(parallax->getParallaxArray()->count(), 2u);

  // Plain addChild does nothing, in all three forms (not even a log line); a
  // child with a parent is not added either.
  testing::internal::CaptureStdout();
  parallax->addChild(CCNode::node());
  parallax->addChild(CCNode::node(), 1);
  parallax->addChild(CCNode::node(), 1, 7);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  parallax->addChild(a, 3, CCPoint(1, 1), CCPointZero);
  EXPECT_EQ(parallax->getChildrenCount(), 2u);
  EXPECT_EQ(parallax->getParallaxArray()->count(), 2u);

  parallax->removeChild(a, true);
  ASSERT_EQ(parallax->getParallaxArray()->count(), 1u);
  EXPECT_EQ(static_cast<CCPointObject*>(parallax->getParallaxArray()->objectAtIndex(0))->getChild(), b);
  parallax->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(parallax->getParallaxArray()->count(), 0u);
  EXPECT_EQ(parallax->getChildrenCount(), 0u);

  // Replacing the array releases the old one and its entries.
  CCPointObject* entry = CCPointObject::pointWithCCPoint(CCPoint(1, 1), CCPointZero);
  entry->retain();
  CCArray* old = parallax->getParallaxArray();
  old->addObject(entry);
  EXPECT_EQ(entry->retainCount(), 3u);  // made, ours, the array's
  parallax->retain();
  parallax->setParallaxArray(CCArray::arrayWithCapacity(2));
  CCPoolManager::getInstance()->getCurReleasePool()->clear();
  EXPECT_EQ(entry->retainCount(), 1u) << "only ours is left";
  entry->release();
  parallax->release();
}

}  // namespace

/*
 * Checks where layouts put their elements and how element lists change. Nodes of known size go
 * into a layout, a refresh computes one cell for each slot, and the tests compare cell origins or
 * node positions with hand-computed numbers. The y axis points up, so later rows have negative y,
 * and a cell's origin is its top left corner. The delayed layout also has slots without a node,
 * which take a default size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/display/ui/VLLayoutWithDelayInit.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/crane2d/SharedGLView.h"

using namespace crane2d;
using namespace vortlane;

namespace {

// With the default anchor of (0, 0), the position of the node is its bottom left corner, which
// keeps the expected numbers simple.
CCNode* box(float w, float h, CCPoint anchor = CCPoint(0, 0)) {
  CCNode* node = CCNode::node();
  node->setContentSize(CCSize(w, h));
  node->setAnchorPoint(anchor);
  return node;
}

std::vector<CCPoint> cellsOf(VLLayoutBase* layout) {
  std::vector<CCPoint> out;
  for (const CCRect& cell : layout->getCells()) out.push_back(cell.origin);
  return out;
}

// Needs a GL view before nodes are made, and empties the autorelease pool after each test so that
// nodes do not pile up.
class Layouts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::ensureGLView()); }
  void TearDown() override { testsupport::drainPool(); }
};

// Direction 2 fills rows and 1 fills columns; both gaps are 10. In the first case elements start
// at 0, 50 and 100; the third reaches the limit of 100, so the fourth drops by 20 + 10. In wrap
// mode 2 the third would end at 140, so it moves down itself. In the last case the third row steps
// by 40 + 10 from the second, because the first row's height of 40 still counts.
TEST_F(Layouts, GeometryTable) {
  using Points = std::vector<CCPoint>;
  const struct {
    const char* name;
    int direction;
    float limit;
    int wrapMode;
    std::vector<CCSize> sizes;
    Points cells;
  } cases[] = {
      {"a row ends with the element that reaches the limit",
       2,
       100,
       1,
       {{40, 20}, {40, 20}, {40, 20}, {40, 20}},
       {{0, 0}, {50, 0}, {100, 0}, {0, -30}}},
      {"wrap mode 2 breaks before crossing", 2, 100, 2, {{40, 20}, {40, 20}, {40, 20}}, {{0, 0}, {50, 0}, {0, -30}}},
      {"a column of height 0 puts each element in its own column",
       1,
       0,
       1,
       {{40, 20}, {30, 20}, {40, 20}},
       {{0, 0}, {50, 0}, {90, 0}}},
      {"columns wrap at the height limit", 1, 50, 1, {{40, 20}, {40, 20}, {40, 20}}, {{0, 0}, {0, -30}, {50, 0}}},
      {"the step to the next row is the taller of two rows",
       2,
       100,
       2,
       {{60, 40}, {60, 10}, {60, 10}},
       {{0, 0}, {0, -50}, {0, -100}}},
  };
  for (const auto& c : cases) {
    CCArray* elements = CCArray::array();
    // Each case gets nodes of its own, since refresh() makes them children of that layout and a
    // node has one parent.
    for (const CCSize& size : c.sizes) elements->addObject(box(size.width, size.height));
    VLLayoutBase* layout = VLLayoutBase::node(c.direction, c.limit, 10, 10, c.wrapMode, elements);
    layout->refresh();
    const Points got = cellsOf(layout);
    // Stops here on a different count, as the loop below indexes both lists together.
    ASSERT_EQ(got.size(), c.cells.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.cells[i].x) << c.name << " cell " << i;
      EXPECT_EQ(got[i].y, c.cells[i].y) << c.name << " cell " << i;
    }
  }
}

TEST_F(Layouts, PlacesByBoundingRectangleOrAnchorPoint) {
  CCNode* centred = box(40, 20, CCPoint(0.5f, 0.5f));
  CCArray* elements = CCArray::array();
  elements->addObject(centred);
  VLLayoutBase* layout = VLLayoutBase::node(2, 100, 0, 0, 1, elements);
  layout->refresh();
  // The bounding rectangle's bottom-left corner on the cell's: (0, -20).
  EXPECT_EQ(centred->getParent(), layout);
  // The centred anchor lies half the size from the corner: 0 + 20 and -20 + 10.
  EXPECT_EQ(centred->getPosition().x, 20);
  EXPECT_EQ(centred->getPosition().y, -10);
  // Without the offset the anchor itself goes to (0, -20). The second argument applies the change
  // at once, so no refresh() is needed.
  layout->setIsAutoOffsetAnchorPoint(false, true);
  EXPECT_EQ(centred->getPosition().x, 0);
  EXPECT_EQ(centred->getPosition().y, -20);
  layout->setFinalOffsetX(5, true);
  EXPECT_EQ(centred->getPosition().x, 5);
}

TEST_F(Layouts, InsertAndRemoveOnTheBaseLayout) {
  VLLayoutBase* layout = VLLayoutBase::node(2, 100, 0, 0, 1, nullptr);
  CCNode* a = box(10, 10);
  CCNode* b = box(10, 10);
  CCNode* c = box(10, 10);
  // Index -1 appends. With false as the last argument the layout is just marked dirty and the node
  // gets no parent yet.
  EXPECT_TRUE(layout->insertElement(a, -1, false));
  EXPECT_TRUE(layout->getIsPosDirty());
  EXPECT_EQ(a->getParent(), nullptr);  // only marked for repositioning
  // Goes in front of a, so the order is b, a and, after the next insert, c.
  layout->insertElement(b, 0, false);
  // An index past the count appends: the node is never lost.
  layout->insertElement(c, 7, true);
  EXPECT_EQ(layout->getElementCount(), 3);
  EXPECT_EQ(layout->getElementAtIndex(0), b);
  EXPECT_EQ(layout->getElementAtIndex(2), c);
  EXPECT_EQ(layout->getElementAtIndex(3), nullptr);
  EXPECT_EQ(layout->getElementAtIndex(-1), nullptr);
  EXPECT_EQ(c->getParent(), layout);
  layout->removeElement(b, true);
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_EQ(layout->getElementAtIndex(0), a);
  // Behind b it stood at x = 10; with b gone it becomes the first element.
  EXPECT_EQ(a->getPosition().x, 0);
}

TEST_F(Layouts, SlotsTakeTheDefaultSizeUntilFilled) {
  // A limit of 0 gives each of the 100 slots its own row, and a row takes 20 + 5 = 25 points.
  VLLayoutWithDelayInit* layout = VLLayoutWithDelayInit::node(2, 0, 0, 5, 100, 20, 1, 100);
  layout->refresh();
  ASSERT_EQ(layout->getCells().size(), 100u);
  EXPECT_EQ(layout->getCells()[99].origin.y, -99 * 25);
  // An empty slot has a cell but no child node.
  EXPECT_EQ(layout->getChildrenCount(), 0u);

  CCNode* node = box(100, 20);
  EXPECT_TRUE(layout->insertElement(node, 3, true));
  EXPECT_FALSE(layout->insertElement(node, 3, true));  // the same node: nothing changes
  EXPECT_EQ(layout->getActualElement(3), node);
  // Slot 3 begins at -3 x 25 = -75, and the bottom left corner lies one height of 20 lower, at
  // -95.
  EXPECT_EQ(node->getPosition().y, -75 - 20);
  EXPECT_EQ(layout->getElementAtIndex(4), nullptr);
}

TEST_F(Layouts, RemovingWithShiftAndDroppingTheTail) {
  VLLayoutWithDelayInit* layout = VLLayoutWithDelayInit::node(2, 0, 0, 0, 10, 10, 1, 5);
  std::vector<CCNode*> nodes;
  for (int i = 0; i < 5; ++i) {
    nodes.push_back(box(10, 10));
    layout->insertElement(nodes.back(), i, false);
  }
  layout->refresh();
  // Elements 3 and 4 move down to slots 2 and 3, which leaves four slots.
  EXPECT_TRUE(layout->removeElementByIndex(2, true, true));
  EXPECT_EQ(layout->getElementCount(), 4);
  EXPECT_EQ(layout->getActualElement(2), nodes[3]);
  EXPECT_EQ(layout->getActualElement(3), nodes[4]);
  // Index 4 is now one past the end, and a null element matches no slot; both calls report that
  // nothing was removed.
  EXPECT_FALSE(layout->removeElementByIndex(4, true, true));
  EXPECT_FALSE(layout->removeElement(nullptr, true, false));

  // Lowering the count drops the slots from 2 on and detaches their nodes; nodes[3] had moved into
  // slot 2.
  layout->setElementMaxCount(2);
  EXPECT_EQ(layout->getElementCount(), 2);
  EXPECT_EQ(nodes[3]->getParent(), nullptr);
  EXPECT_EQ(layout->getActualElement(3), nullptr);
  // A negative count acts like 0 and empties the layout.
  layout->setElementMaxCount(-4);
  EXPECT_EQ(layout->getElementCount(), 0);
  EXPECT_EQ(nodes[0]->getParent(), nullptr);

  // Appending past the end; an index past the count grows it.
  layout->insertElement(box(10, 10), -1, false);
  // The first insert made slot 0, so index 9 adds slots 1 to 9, of which 1 to 8 stay empty.
  layout->insertElement(box(10, 10), 9, false);
  EXPECT_EQ(layout->getElementCount(), 10);
  EXPECT_TRUE(layout->removeAllExistElement(true));
  EXPECT_EQ(layout->getElementCount(), 0);
  // Counts from scripts are bounded: every slot gets a cell.
  EXPECT_FALSE(layout->insertElement(box(1, 1), VLLayoutWithDelayInit::kMaxElementCount, false));
}

TEST_F(Layouts, FixedSizesOverrideElements) {
  VLLayoutWithDelayInit* layout = VLLayoutWithDelayInit::node(1, 0, 4, 0, 10, 10, 1, 3);
  layout->insertElement(box(50, 50), 0, false);
  layout->setFixedWidth(20);
  layout->refresh();
  // Each column takes 20 + 4, although the first element is 50 wide and the empty slots default to
  // 10. Without the fixed width the origins would be 54 and 68.
  EXPECT_EQ(layout->getCells()[1].origin.x, 24);
  EXPECT_EQ(layout->getCells()[2].origin.x, 48);
}

}  // namespace

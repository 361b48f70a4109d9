/*
 * Checks reference counting and the autorelease pools, above all when an object is really
 * destroyed. Outside a drain, giving up the last reference parks the object in the current pool
 * with count 1, and the next drain destroys it; during a drain it dies at once. Tracked counts
 * destructions and can log their order, and the fixture empties the pool around each test so those
 * counts start from zero. The later tests cover what destruction and ownership mean for event
 * dispatchers, the script engine and CCSet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/cocoa/CCSet.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"

using namespace crane2d;

namespace {

// Counts destructions so tests can see exactly when the pools destroy objects.
class Tracked : public CCObject {
 public:
  explicit Tracked(std::vector<unsigned int>* log = nullptr) : m_log(log) {}
  // The id is logged before anything is released, so a parent comes before the children its
  // destructor destroys. The log vector must outlive the object, so tests that use one drain
  // before returning.
  ~Tracked() override {
    ++destroyed;
    if (m_log) m_log->push_back(m_uID);
    if (m_releaseOnDestroy) m_releaseOnDestroy->release();
    if (m_autoreleaseOnDestroy) m_autoreleaseOnDestroy->autorelease();
  }
  // Shared by all instances, so it includes objects that die inside another one's destructor.
  static int destroyed;
  CCObject* m_releaseOnDestroy = nullptr;
  CCObject* m_autoreleaseOnDestroy = nullptr;

 private:
  std::vector<unsigned int>* m_log;
};
int Tracked::destroyed = 0;

class ObjectModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The director pushes the first pool in a running shell; here the test does.
    if (!CCPoolManager::getInstance()->getCurReleasePool()) CCPoolManager::getInstance()->push();
    // Leftovers are drained before the counter is reset; otherwise their deaths would count
    // towards this test.
    drain();
    Tracked::destroyed = 0;
  }
  void TearDown() override { drain(); }
  // With a single pool on the stack, pop empties that pool and keeps it, so this can be called
  // repeatedly.
  static void drain() { CCPoolManager::getInstance()->pop(); }
};

TEST_F(ObjectModelTest, IdsCountUpAndCountStartsAtOne) {
  Tracked a;
  Tracked b;
  EXPECT_EQ(b.m_uID, a.m_uID + 1);
  EXPECT_EQ(a.retainCount(), 1u);
  EXPECT_TRUE(a.isSingleRefrence());
  EXPECT_FALSE(a.m_bManaged);
}

TEST_F(ObjectModelTest, ReleaseOutsideDrainParksUntilTheFramesDrain) {
  auto* object = new Tracked();
  object->release();
  EXPECT_EQ(Tracked::destroyed, 0);
  EXPECT_EQ(object->retainCount(), 1u);
  // The flag shows that a pool holds the object. The count stays at 1 because the last reference
  // has passed to the pool.
  EXPECT_TRUE(object->m_bManaged);
  object->release();  // already parked: stays alive with count 1
  EXPECT_EQ(Tracked::destroyed, 0);
  drain();
  EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(ObjectModelTest, RetainAfterParkingKeepsTheObjectAlive) {
  auto* object = new Tracked();
  object->release();
  // The count rises from 1 to 2 while the object is parked. The drain takes back only the pool's
  // reference, and the object can be parked again later.
  object->retain();
  drain();
  EXPECT_EQ(Tracked::destroyed, 0);
  EXPECT_EQ(object->retainCount(), 1u);
  object->release();
  drain();
  EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(ObjectModelTest, DoubleAutoreleaseIsReleasedTwiceByTheDrain) {
  auto* object = new Tracked();
  object->retain();
  // Autorelease leaves the count alone and adds one pool entry per call, so two references need
  // two calls and the drain releases twice.
  object->autorelease();
  object->autorelease();
  EXPECT_EQ(object->retainCount(), 2u);  // the pool now holds both references
  drain();
  EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(ObjectModelTest, ReleaseToZeroDuringDrainDestroysAtOnceAndLateAutoreleasesDrainToo) {
  std::vector<unsigned int> order;
  auto* child = new Tracked(&order);     // in no pool
  auto* orphan = new Tracked(&order);    // autoreleased by a destructor during the drain
  auto* parent = new Tracked(&order);
  parent->m_releaseOnDestroy = child;
  parent->m_autoreleaseOnDestroy = orphan;
  // The ids are read now because the objects are gone after the drain. The child has no pool entry
  // and dies inside its parent's destructor; the orphan only enters the pool there and is drained
  // afterwards.
  std::vector<unsigned int> expected = {parent->m_uID, child->m_uID, orphan->m_uID};
  parent->autorelease();
  drain();
  EXPECT_EQ(order, expected);
}

// Objects autoreleased by destructors during a drain: a chain of them all
// dies in the same drain, and one that someone kept can be parked again later.
TEST_F(ObjectModelTest, ObjectsAutoreleasedDuringADrainAreNotLost) {
  std::vector<unsigned int> order;
  auto* last = new Tracked(&order);
  auto* middle = new Tracked(&order);
  auto* first = new Tracked(&order);
  first->m_autoreleaseOnDestroy = middle;
  middle->m_autoreleaseOnDestroy = last;
  std::vector<unsigned int> expected = {first->m_uID, middle->m_uID, last->m_uID};
  first->autorelease();
  drain();
  EXPECT_EQ(order, expected);

  auto* kept = new Tracked();
  // The count is 2, so the autorelease made by the dying object costs one reference and leaves the
  // test's own.
  kept->retain();
  auto* dying = new Tracked();
  dying->m_autoreleaseOnDestroy = kept;
  dying->autorelease();
  drain();
  // Three from the chain plus the dying one; the kept object is still alive.
  ASSERT_EQ(Tracked::destroyed, 4);
  EXPECT_FALSE(kept->m_bManaged);  // the drain emptied its pool
  kept->release();
  drain();
  EXPECT_EQ(Tracked::destroyed, 5);
}

TEST_F(ObjectModelTest, PopWithOnePoolKeepsItAndWithTwoDestroysTheTop) {
  CCPoolManager* manager = CCPoolManager::getInstance();
  CCAutoreleasePool* bottom = manager->getCurReleasePool();
  ASSERT_NE(bottom, nullptr);
  manager->pop();
  EXPECT_EQ(manager->getCurReleasePool(), bottom);

  manager->push();
  CCAutoreleasePool* top = manager->getCurReleasePool();
  EXPECT_NE(top, bottom);
  auto* inTop = new Tracked();
  inTop->autorelease();
  auto* survivor = new Tracked();
  // The extra reference outlives the top pool: 2 minus that pool's single release leaves 1.
  survivor->retain();
  survivor->autorelease();
  manager->pop();
  EXPECT_EQ(Tracked::destroyed, 1);
  EXPECT_EQ(manager->getCurReleasePool(), bottom);
  EXPECT_EQ(survivor->retainCount(), 1u);
  survivor->release();  // parks in the bottom pool now
  drain();
  EXPECT_EQ(Tracked::destroyed, 2);
}

TEST_F(ObjectModelTest, DestroyingRemovesTheDispatcherEntryAndReleasesIt) {
  auto* owner = new Tracked();
  auto* dispatcher = new Tracked();
  dispatcher->retain();  // keep it observable after the map lets go
  // The map takes over the dispatcher's first reference without a retain, so the count of 2 falls
  // to 1 when the owner dies.
  CCObject::eventDispatcherMap[owner->m_uID] = dispatcher;
  owner->m_bHasEventDispatcher = true;
  // The id is copied because the owner cannot be read after the drain.
  unsigned int ownerID = owner->m_uID;
  owner->release();
  drain();
  EXPECT_EQ(CCObject::eventDispatcherMap.count(ownerID), 0u);
  EXPECT_EQ(dispatcher->retainCount(), 1u);
  dispatcher->release();
  drain();
}

TEST_F(ObjectModelTest, ScriptEngineIsToldOnlyAboutObjectsWithAScriptId) {
  testsupport::ScopedScriptEngine scripts;
  auto* plain = new Tracked();
  auto* scripted = new Tracked();
  scripted->m_nLuaID = scripted->m_uID;
  unsigned int luaID = scripted->m_nLuaID;
  plain->release();
  scripted->release();
  drain();
  // Both objects die in this drain, but only the one with a non-zero script id leads to a call.
  ASSERT_EQ(scripts.engine->count("removeCCObjectByID"), 1);
  EXPECT_EQ(scripts.engine->calls[0].a, luaID);
}

TEST_F(ObjectModelTest, WithoutAnEngineAScriptIdDestroysQuietly) {
  ASSERT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
  auto* scripted = new Tracked();
  scripted->m_nLuaID = 7;
  scripted->release();
  drain();
  EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(ObjectModelTest, InstallingTheSameEngineAgainKeepsItAlive) {
  testsupport::ScopedScriptEngine scripts;
  CCScriptEngineManager* manager = CCScriptEngineManager::sharedManager();
  // Setting the engine that is already installed must not cost it its only reference. The drain
  // would expose such a loss, since a parked engine would be destroyed there.
  manager->setScriptEngine(scripts.engine);
  drain();
  EXPECT_EQ(manager->getScriptEngine(), scripts.engine);
  EXPECT_EQ(scripts.engine->retainCount(), 1u);
}

TEST_F(ObjectModelTest, SetIsAddressOrderedAndRetainsOnce) {
  Tracked objects[3];
  CCSet set;
  set.addObject(&objects[2]);
  set.addObject(&objects[0]);
  set.addObject(&objects[1]);
  // Adding a member again neither grows the set nor retains it twice: the count stays at 1 for the
  // test plus 1 for the set.
  set.addObject(&objects[1]);
  set.addObject(nullptr);
  EXPECT_EQ(set.count(), 3u);
  EXPECT_EQ(objects[1].retainCount(), 2u);
  // Null compares below the first member, so the loop needs no special case. Insertion order was
  // 2, 0, 1, yet iteration must follow rising addresses.
  CCObject* previous = nullptr;
  for (CCObject* member : set) {
    EXPECT_LT(previous, member);
    previous = member;
  }
  Tracked outsider;
  // Removing an object that is not a member must not release it.
  set.removeObject(&outsider);
  EXPECT_EQ(outsider.retainCount(), 1u);

  // The copy retains each member itself, so the count goes from 2 to 3 and returns to 2 once the
  // copy is destroyed by the drain.
  CCSet* copy = set.copy();
  EXPECT_EQ(objects[0].retainCount(), 3u);
  copy->release();
  drain();
  EXPECT_EQ(objects[0].retainCount(), 2u);
  set.removeObject(&objects[0]);
  EXPECT_EQ(objects[0].retainCount(), 1u);
  set.removeObject(&objects[1]);
  set.removeObject(&objects[2]);
}

}  // namespace

/*
 * Checks the array and dictionary containers: the order of their elements, how they treat nulls,
 * missing keys and bad indexes, and the references they hold. Three plain objects serve as
 * elements, and their retain counts show whether a container took or gave back a reference.
 * Containers and copies may live until the autorelease pool is popped, so counts that depend on
 * them are read only after a pop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCMutableDictionary.h"

using namespace crane2d;

namespace {

class ContainersTest : public ::testing::Test {
 protected:
  // Runs before the members a, b and c are destroyed, so containers left to the pool can still
  // release their elements.
  void TearDown() override { CCPoolManager::getInstance()->pop(); }
  // Members and not heap objects: they start with a count of 1, which belongs to the fixture and
  // must never be released, as reaching zero would have them deleted.
  CCObject a, b, c;
};

// Copies the bare pointers without retaining them, so the counts checked later are not disturbed.
std::vector<CCObject*> contents(CCMutableArray<CCObject*>& array) {
  return std::vector<CCObject*>(array.begin(), array.end());
}

TEST_F(ContainersTest, MutableArrayInsertAndRemoveCases) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the objects reach
    // them as arguments.
    void (*apply)(CCMutableArray<CCObject*>&, CCObject*, CCObject*, CCObject*);
    std::vector<int> expected;  // indexes into {a, b, c}
  };
  const Case cases[] = {
      {"insert at count appends",
       [](auto& arr, CCObject* x, CCObject* y, CCObject*) { arr.addObject(x); arr.insertObjectAtIndex(y, 1); },
       {0, 1}},
      {"insert past count appends",
       [](auto& arr, CCObject* x, CCObject* y, CCObject*) { arr.addObject(x); arr.insertObjectAtIndex(y, 9); },
       {0, 1}},
      {"insert at 0 goes first",
       [](auto& arr, CCObject* x, CCObject* y, CCObject*) { arr.addObject(x); arr.insertObjectAtIndex(y, 0); },
       {1, 0}},
      {"remove takes only the first equal element",
       [](auto& arr, CCObject* x, CCObject* y, CCObject*) {
         // From x, y, x only the leading x goes, which leaves y, x, or {1, 0} as indexes.
         arr.addObject(x); arr.addObject(y); arr.addObject(x); arr.removeObject(x);
       },
       {1, 0}},
      {"remove at index keeps order",
       [](auto& arr, CCObject* x, CCObject* y, CCObject* z) {
         arr.addObject(x); arr.addObject(y); arr.addObject(z); arr.removeObjectAtIndex(1);
       },
       {0, 2}},
      {"out-of-range index removes nothing",
       [](auto& arr, CCObject* x, CCObject*, CCObject*) { arr.addObject(x); arr.removeObjectAtIndex(1); },
       {0}},
      {"nulls are ignored",
       [](auto& arr, CCObject* x, CCObject*, CCObject*) {
         arr.addObject(nullptr); arr.addObject(x); arr.insertObjectAtIndex(nullptr, 0); arr.removeObject(nullptr);
       },
       {0}},
      {"replace swaps the element",
       [](auto& arr, CCObject* x, CCObject* y, CCObject* z) {
         arr.addObject(x); arr.addObject(y); arr.replaceObjectAtIndex(0, z);
       },
       {2, 1}},
      {"removing an array's own elements empties it",
       [](auto& arr, CCObject* x, CCObject* y, CCObject* z) {
         // The argument is the very array being emptied, so the removal must cope with its source
         // shrinking under it.
         arr.addObject(x); arr.addObject(y); arr.addObject(z); arr.removeObjectsInArray(&arr);
       },
       {}},
      {"adding an array to itself doubles it",
       [](auto& arr, CCObject* x, CCObject* y, CCObject*) {
         // The source grows while it is read. Only the two elements present at the start may be
         // added, giving four.
         arr.addObject(x); arr.addObject(y); arr.addObjectsFromArray(&arr);
       },
       {0, 1, 0, 1}},
  };
  CCObject* items[] = {&a, &b, &c};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    {
      // Declared in an inner scope, so that its destructor has run before the counts below are
      // read.
      CCMutableArray<CCObject*> array;
      testCase.apply(array, &a, &b, &c);
      std::vector<CCObject*> expected;
      for (int index : testCase.expected) expected.push_back(items[index]);
      EXPECT_EQ(contents(array), expected);
    }
    // The array let go of every reference it took.
    EXPECT_EQ(a.retainCount(), 1u);
    EXPECT_EQ(b.retainCount(), 1u);
    EXPECT_EQ(c.retainCount(), 1u);
  }
}

TEST_F(ContainersTest, MutableArrayLookupsAndCopies) {
  CCMutableArray<CCObject*> array;
  EXPECT_EQ(array.getLastObject(), nullptr);
  EXPECT_EQ(array.getObjectAtIndex(0), nullptr);
  EXPECT_FALSE(array.containsObject(nullptr));
  array.addObject(&a);
  array.addObject(&b);
  EXPECT_EQ(array.getLastObject(), &b);
  EXPECT_TRUE(array.containsObject(&a));

  CCMutableArray<CCObject*>* copy = array.copy();
  EXPECT_EQ(copy->retainCount(), 1u);
  // One reference each from the fixture, the array and the copy.
  EXPECT_EQ(a.retainCount(), 3u);
  copy->release();
  CCMutableArray<CCObject*>* fromNull = CCMutableArray<CCObject*>::arrayWithArray(nullptr);
  EXPECT_EQ(fromNull->count(), 0u);
  // Once the copy is gone, a is left with the fixture's reference and the array's, which makes 2.
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(a.retainCount(), 2u);
  array.removeAllObjects();
}

TEST_F(ContainersTest, DictionaryKeepsKeyOrderAndFirstValue) {
  CCMutableDictionary<std::string, CCObject*> dict;
  EXPECT_FALSE(dict.begin());
  EXPECT_TRUE(dict.setObject(&c, "c"));
  EXPECT_TRUE(dict.setObject(&a, "a"));
  EXPECT_TRUE(dict.setObject(&b, "b"));
  // A key that is already present keeps its first value, and the call returns false.
  EXPECT_FALSE(dict.setObject(&c, "a"));
  EXPECT_EQ(dict.objectForKey("a"), &a);
  EXPECT_EQ(c.retainCount(), 2u);  // the refused value was not retained

  std::vector<std::string> keys;
  // begin() places the cursor on the first entry and returns false for an empty dictionary; next()
  // returns the entry under it and moves on.
  ASSERT_TRUE(dict.begin());
  std::string key;
  // A null value would end this loop early, so it suits only a dictionary without null entries;
  // the one below is added after it.
  while (CCObject* value = dict.next(&key)) {
    keys.push_back(key);
    EXPECT_NE(value, nullptr);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(dict.next(), nullptr);
  EXPECT_EQ(dict.allKeys(), keys);
  EXPECT_EQ(dict.allKeysForObject(&b), std::vector<std::string>{"b"});

  // The test releases the reference it gets here itself. While both dictionaries exist a has 3
  // references: the fixture's and one from each.
  auto* copy = CCMutableDictionary<std::string, CCObject*>::dictionaryWithDictionary(&dict);
  EXPECT_EQ(copy->count(), 3u);
  EXPECT_EQ(a.retainCount(), 3u);
  copy->release();
  CCPoolManager::getInstance()->pop();

  dict.setObject(nullptr, "null");
  dict.removeObjectForKey("null");
  EXPECT_EQ(dict.count(), 4u);  // an entry holding null stays
  dict.removeObjectForKey("b");
  EXPECT_EQ(b.retainCount(), 1u);
  dict.removeAllObjects();
  EXPECT_EQ(a.retainCount(), 1u);
}

// Removing the entry under the cursor moves the cursor on; when that was the
// last entry the iteration is over rather than reading past the end.
TEST_F(ContainersTest, RemovingTheCursorsEntryDuringIteration) {
  CCMutableDictionary<std::string, CCObject*> dict;
  dict.setObject(&a, "a");
  dict.setObject(&b, "b");
  dict.setObject(&c, "c");
  ASSERT_TRUE(dict.begin());
  EXPECT_EQ(dict.next(), &a);
  // After a was returned the cursor stands on b. Removing b has to move it to c, or next() would
  // use an erased entry.
  dict.removeObjectForKey("b");
  EXPECT_EQ(dict.next(), &c);
  EXPECT_EQ(dict.next(), nullptr);

  ASSERT_TRUE(dict.begin());
  EXPECT_EQ(dict.next(), &a);
  // Now c is the entry under the cursor and also the last, so the cursor goes to the end and
  // next() gives null.
  dict.removeObjectForKey("c");
  EXPECT_EQ(dict.next(), nullptr);
  EXPECT_EQ(dict.count(), 1u);
}

TEST_F(ContainersTest, IntegerKeysOrderNumerically) {
  CCMutableDictionary<int, CCObject*> dict;
  dict.setObject(&a, 10);
  dict.setObject(&b, -2);
  dict.setObject(&c, 3);
  // Compared as text, 10 would come before 3.
  EXPECT_EQ(dict.allKeys(), (std::vector<int>{-2, 3, 10}));
}

TEST_F(ContainersTest, ArrayCapacityDoubles) {
  CCArray* array = CCArray::arrayWithCapacity(0);
  // A requested capacity of 0 is raised to 1, since doubling 0 would never make room.
  EXPECT_EQ(array->capacity(), 1u);
  array->addObject(&a);
  array->addObject(&b);
  array->addObject(&c);
  // The second object doubles 1 to 2 and the third 2 to 4. The six added next make nine, which
  // takes it through 8 to 16.
  EXPECT_EQ(array->capacity(), 4u);
  for (int i = 0; i < 6; ++i) array->addObject(&a);
  EXPECT_EQ(array->count(), 9u);
  EXPECT_EQ(array->capacity(), 16u);
  array->removeAllObjects();
  // Removing objects keeps the storage; only reduceMemoryFootprint shrinks it, and not below 1.
  EXPECT_EQ(array->capacity(), 16u);
  array->reduceMemoryFootprint();
  EXPECT_EQ(array->capacity(), 1u);
}

TEST_F(ContainersTest, ArrayRemovalsAndLookups) {
  CCArray* array = CCArray::array();
  // Not found is the largest 32-bit unsigned value, so it has to be tested for before the result
  // is used as an index.
  EXPECT_EQ(array->indexOfObject(&a), 4294967295u);
  EXPECT_FALSE(array->containsObject(&a));
  EXPECT_EQ(array->lastObject(), nullptr);
  EXPECT_EQ(array->randomObject(), nullptr);

  // The contents go from a, b, c, a to b, c, a after the first removal, a, c after the fast one,
  // c, a after the exchange, c, b, a after the insert and a, b, c after the reversal.
  for (CCObject* item : {&a, &b, &c, &a}) array->addObject(item);
  array->removeObject(&a);  // first occurrence, order kept
  EXPECT_EQ(array->objectAtIndex(0), &b);
  EXPECT_EQ(array->lastObject(), &a);
  array->fastRemoveObjectAtIndex(0);  // last one moves in
  EXPECT_EQ(array->objectAtIndex(0), &a);
  EXPECT_EQ(array->objectAtIndex(1), &c);
  array->exchangeObject(&a, &c);
  EXPECT_EQ(array->objectAtIndex(0), &c);
  array->insertObject(&b, 1);
  array->reverseObjects();
  EXPECT_EQ(array->objectAtIndex(0), &a);
  EXPECT_EQ(array->objectAtIndex(2), &c);
  EXPECT_EQ(array->objectAtIndex(3), nullptr);  // out of range is refused
  array->addObjectsFromArray(array);
  EXPECT_EQ(array->count(), 6u);
  // The array now holds a twice, and the fixture's own reference makes 3.
  EXPECT_EQ(a.retainCount(), 3u);
  array->removeAllObjects();
  EXPECT_EQ(a.retainCount(), 1u);
}

TEST_F(ContainersTest, ArrayRemoveAllReleasesTheLastFirst) {
  std::vector<int> order;
  class Noting : public CCObject {
   public:
    Noting(std::vector<int>* log, int tag) : m_log(log), m_tag(tag) {}
    ~Noting() override { m_log->push_back(m_tag); }
    std::vector<int>* m_log;
    int m_tag;
  };
  CCArray* array = CCArray::array();
  for (int tag = 1; tag <= 3; ++tag) {
    auto* item = new Noting(&order, tag);
    array->addObject(item);
    // Leaves the array with the only reference, so that taking the item out destroys it.
    item->release();
  }
  CCAutoreleasePool::isPoolClearing = true;  // destroy as released, to observe the order
  array->removeAllObjects();
  // The flag is static and shared by all pools, so it has to be put back for the tests that
  // follow.
  CCAutoreleasePool::isPoolClearing = false;
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

}  // namespace

/*
 * Loads property list fixtures through CCFileUtils into engine dictionaries, arrays and strings,
 * and also checks the hostkit reader directly. In the engine form scalars become CCString text,
 * while data and dates are dropped; the reader keeps both. The thread-safe loader hands its caller
 * a reference to release, whereas the plain loader returns an autoreleased object that lives until
 * its pool is popped. Unusable files give an empty dictionary from the loader, but false and an
 * error text from the reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"
#include "hostkit/foundation/PropertyList.h"
#include "tests/support/hostkit/Files.h"

using crane2d::CCFileUtils;
using crane2d::CCMutableArray;
using crane2d::CCMutableDictionary;
using crane2d::CCObject;
using crane2d::CCString;
using Dictionary = CCMutableDictionary<std::string, CCObject*>;

namespace {

std::string fixture(const std::string& name) { return testsupport::fixturePath("plist/" + name); }

// The cast of a null pointer is null too, so an absent key yields the placeholder and a failed
// comparison instead of a crash.
std::string text(CCObject* object) {
  CCString* value = dynamic_cast<CCString*>(object);
  return value ? value->m_sString : "<not a string>";
}

class PropertyListFiles : public ::testing::TestWithParam<const char*> {};

// The XML file and its binary twin (written by plistlib) give the same dictionary.
TEST_P(PropertyListFiles, ConvertsEveryKindOfValue) {
  // The result carries one reference that belongs to the caller, hence the release at the end.
  Dictionary* root = CCFileUtils::dictionaryWithContentsOfFileThreadSafe(fixture(GetParam()).c_str());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->retainCount(), 1u);

  // Numbers and booleans arrive as text that callers convert back. A real uses a short form: 0.1
  // must read "0.1", not "0.10000000000000001".
  EXPECT_EQ(text(root->objectForKey("name")), "sheet");
  EXPECT_EQ(text(root->objectForKey("title")), "精灵 ü");
  EXPECT_EQ(text(root->objectForKey("count")), "42");
  EXPECT_EQ(text(root->objectForKey("offset")), "-7");
  EXPECT_EQ(text(root->objectForKey("scale")), "1.5");
  EXPECT_EQ(text(root->objectForKey("ratio")), "0.1");
  EXPECT_EQ(text(root->objectForKey("whole")), "2");
  EXPECT_EQ(text(root->objectForKey("enabled")), "1");
  EXPECT_EQ(text(root->objectForKey("hidden")), "0");
  // Data and dates have no engine form and leave no key.
  EXPECT_EQ(root->objectForKey("blob"), nullptr);
  EXPECT_EQ(root->objectForKey("created"), nullptr);
  // Nine scalars above plus "metadata" and "list" make 11; the two dropped keys are not counted.
  EXPECT_EQ(root->count(), 11u);

  auto* metadata = dynamic_cast<Dictionary*>(root->objectForKey("metadata"));
  ASSERT_NE(metadata, nullptr);
  // Only the parent holds a nested object. An extra reference left by the conversion would keep it
  // alive after the root is released.
  EXPECT_EQ(metadata->retainCount(), 1u);
  EXPECT_EQ(text(metadata->objectForKey("format")), "2");
  auto* frames = dynamic_cast<Dictionary*>(metadata->objectForKey("frames"));
  ASSERT_NE(frames, nullptr);
  auto* frame = dynamic_cast<Dictionary*>(frames->objectForKey("a.png"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(text(frame->objectForKey("rotated")), "0");

  auto* list = dynamic_cast<CCMutableArray<CCObject*>*>(root->objectForKey("list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 5u);  // the data and date elements are dropped
  // Dropped elements leave no gap, so an index here need not match the element's place in the
  // file.
  EXPECT_EQ(text(list->getObjectAtIndex(0)), "one");
  EXPECT_EQ(text(list->getObjectAtIndex(1)), "2");
  auto* inner = dynamic_cast<CCMutableArray<CCObject*>*>(list->getObjectAtIndex(2));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(text(inner->getObjectAtIndex(0)), "3.25");
  auto* element = dynamic_cast<Dictionary*>(list->getObjectAtIndex(3));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(text(element->objectForKey("k")), "v");
  EXPECT_EQ(text(list->getObjectAtIndex(4)), "1");
  EXPECT_EQ(list->getObjectAtIndex(4)->retainCount(), 1u);

  root->release();
}

INSTANTIATE_TEST_SUITE_P(XmlAndBinary, PropertyListFiles, ::testing::Values("nested.plist", "nested.bplist"));

TEST(PropertyList, UnusableFilesGiveAnEmptyDictionary) {
  // A missing file, array roots in both encodings, a script and the fixture folder itself all give
  // a non-null dictionary. Callers therefore recognise failure by a count of 0, not by null.
  for (const std::string& path : {fixture("missing.plist"), fixture("array_root.plist"), fixture("array_root.bplist"),
                                  fixture("make_binary.py"), fixture("")}) {
    Dictionary* root = CCFileUtils::dictionaryWithContentsOfFileThreadSafe(path.c_str());
    ASSERT_NE(root, nullptr) << path;
    EXPECT_EQ(root->count(), 0u) << path;
    root->release();
  }
}

TEST(PropertyList, AutoreleasedFormDrainsWithThePool) {
  // A pool of its own bounds the life of the result: the pop releases it, so the test neither
  // calls release nor touches root afterwards.
  crane2d::CCPoolManager::getInstance()->push();
  Dictionary* root = CCFileUtils::dictionaryWithContentsOfFile(fixture("nested.plist").c_str());
  EXPECT_EQ(text(root->objectForKey("name")), "sheet");
  EXPECT_TRUE(root->m_bManaged);
  crane2d::CCPoolManager::getInstance()->pop();
}

TEST(PropertyList, ReaderKeepsPlainValuesInFileOrder) {
  hostkit::PlistValue root;
  std::string error;
  ASSERT_TRUE(hostkit::readPropertyListFile(fixture("nested.plist"), root, &error)) << error;
  ASSERT_EQ(root.type, hostkit::PlistValue::Type::Dictionary);
  ASSERT_GE(root.entries.size(), 3u);
  EXPECT_EQ(root.entries[0].first, "name");
  EXPECT_EQ(root.entries[2].first, "count");
  // Entries are found by position, so a key added to the fixture ahead of "blob" or "created"
  // shifts these indexes.
  const auto& blob = root.entries[9];
  EXPECT_EQ(blob.first, "blob");
  EXPECT_EQ(blob.second.type, hostkit::PlistValue::Type::Data);
  EXPECT_EQ(blob.second.data, (std::vector<uint8_t>{0, 1, 2, 3}));
  const auto& created = root.entries[10];
  EXPECT_EQ(created.second.type, hostkit::PlistValue::Type::Date);
  // Adding 978307200 turns this into Unix time: 421052889 + 978307200 = 1399360089.
  EXPECT_DOUBLE_EQ(created.second.real, 421052889.0);  // seconds since 2001-01-01
}

TEST(PropertyList, ReaderRefusesMalformedInput) {
  // The inputs are nothing at all, a binary header alone, XML with an unclosed dictionary, plain
  // text, and the 8-byte header with 16 zero bytes, which is too short for the 32-byte trailer of
  // the binary format. The explicit length 24 keeps those zeros.
  const std::string cases[] = {"", "bplist00", "<plist><dict><key>a</key></plist>", "not a plist at all",
                               std::string("bplist00\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24)};
  for (const std::string& bytes : cases) {
    hostkit::PlistValue root;
    std::string error;
    EXPECT_FALSE(hostkit::readPropertyList(bytes.data(), bytes.size(), root, &error)) << bytes;
    EXPECT_FALSE(error.empty());
  }
}

TEST(PropertyList, ReaderRefusesNestingDeeperThanItsLimit) {
  std::string xml = "<plist version=\"1.0\">";
  // The 300 arrays are properly closed, so depth is the only ground for refusal, and the error
  // must say so. A recursive parser without a limit could exhaust the stack on such input.
  for (int i = 0; i < 300; ++i) xml += "<array>";
  for (int i = 0; i < 300; ++i) xml += "</array>";
  xml += "</plist>";
  hostkit::PlistValue root;
  std::string error;
  EXPECT_FALSE(hostkit::readPropertyList(xml.data(), xml.size(), root, &error));
  EXPECT_NE(error.find("deep"), std::string::npos);
}

// Binary texts may hold zero bytes; they end at the first one instead of aborting.
TEST(PropertyList, BinaryTextsWithZeroBytes) {
  Dictionary* root = CCFileUtils::dictionaryWithContentsOfFileThreadSafe(fixture("zero_in_text.bplist").c_str());
  // Text is checked both directly under a key and inside an array, as the cut at the zero byte has
  // to apply in either place.
  EXPECT_EQ(text(root->objectForKey("a")), "x");
  auto* list = dynamic_cast<CCMutableArray<CCObject*>*>(root->objectForKey("k"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(text(list->getObjectAtIndex(0)), "c");
  root->release();
}

}  // namespace

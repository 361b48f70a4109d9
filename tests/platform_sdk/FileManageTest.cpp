// Property-list files of the Documents folder: written whole, read back only
// as a dictionary.
#include <gtest/gtest.h>

#include <fstream>

#include "platform_sdk/Model/QLFileManage/QLFileManage.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

using hostkit::PlistValue;

// Leaves the type unset, so the node keeps the default one; the round trip below needs that
// default to stand for text.
PlistValue text(const std::string& value) {
  PlistValue node;
  node.text = value;
  return node;
}

class FileManage : public PlatformTest {};

TEST_F(FileManage, ADictionaryRoundTrips) {
  PlistValue list;
  list.type = PlistValue::Type::Array;
  list.items = {text("a"), text("b")};
  PlistValue count;
  count.type = PlistValue::Type::Integer;
  count.integer = -3;
  PlistValue dictionary;
  dictionary.type = PlistValue::Type::Dictionary;
  // Entries are an ordered list of pairs, and the checks below go by position, so the order has to
  // survive the file. The & and < > are markup in the file's own syntax and come back equal only
  // if escaped on writing.
  dictionary.entries = {{"name", text("amy & <bob>")}, {"count", count}, {"list", list}};

  ASSERT_TRUE(QLFileManage::writeApplicationData(dictionary, "state.plist"));
  std::optional<PlistValue> read = QLFileManage::readApplicationData("state.plist");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->entries.size(), 3u);
  EXPECT_EQ(read->entries[0].second.text, "amy & <bob>");
  EXPECT_EQ(read->entries[1].second.integer, -3);
  ASSERT_EQ(read->entries[2].second.items.size(), 2u);
  EXPECT_EQ(read->entries[2].second.items[1].text, "b");
}

TEST_F(FileManage, AnythingButADictionaryGivesNothing) {
  EXPECT_FALSE(QLFileManage::readApplicationData("missing.plist"));
  PlistValue list;
  list.type = PlistValue::Type::Array;
  EXPECT_FALSE(QLFileManage::writeApplicationData(list, "list.plist")) << "only a dictionary is written";
  EXPECT_FALSE(QLFileManage::applicationDataFileExistsAtPath("list.plist"));
  // Put there by hand because the writer refuses an array. The read then fails on the root's type
  // and not on an absent file, which the first check covers.
  std::ofstream(QLFileManage::getApplicationDataFilePath("list.plist")) << "<plist><array/></plist>";
  EXPECT_FALSE(QLFileManage::readApplicationData("list.plist"));
  PlistValue empty;
  empty.type = PlistValue::Type::Dictionary;
  // The value is a dictionary, so here it is the path that makes the write fail.
  EXPECT_FALSE(QLFileManage::writeApplicationData(empty, "no/such/folder.plist"));
}

}  // namespace

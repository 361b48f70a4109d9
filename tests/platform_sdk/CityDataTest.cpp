// The residence table: lookups by key and by picker row in file order.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "hostkit/foundation/Bundle.h"
#include "platform_sdk/Model/QLCityData/QLCityData.h"

namespace {

// Reads the whole file as raw bytes and hands them to the same parser that the in-memory cases
// use. A file that cannot be opened yields no bytes, so a wrong path shows up as an empty table.
QLCityData fromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return QLCityData(QLCityData::readCityInfo(bytes.data(), bytes.size()));
}

class CityData : public ::testing::Test {
 protected:
  // The main bundle is shared by the whole process, so a resource path set by one test would
  // otherwise carry over into the next.
  void TearDown() override { hostkit::Bundle::mainBundle().resetForTests(); }
};

TEST_F(CityData, TheBundleTableAnswersByKeyAndByRow) {
  hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures/platform");
  const QLCityData cities;
  ASSERT_EQ(cities.cityCount(), 4u);
  // File order and picker order differ: shanghai comes first in the file but sits at row 2 of the
  // picker.
  EXPECT_EQ(cities.cityInfo[0].first, "shanghai") << "the file's order";
  EXPECT_EQ(cities.cityForKey("beijing"), "北京");
  EXPECT_EQ(cities.cityOrder("beijing"), 0);
  EXPECT_EQ(cities.cityOrder("tianjin"), 1) << "an order given as text";
  const char* keys[] = {"beijing", "tianjin", "shanghai", "chongqing"};
  for (long long row = 0; row < 4; ++row) {
    EXPECT_EQ(cities.cityKeyForOrder(row), keys[row]);
    EXPECT_EQ(cities.cityForOrder(row), cities.cityForKey(keys[row]));
  }
  EXPECT_EQ(cities.cityForOrder(4), std::nullopt) << "beyond the last order";
  EXPECT_EQ(cities.cityKeyForOrder(-1), std::nullopt);
  EXPECT_EQ(cities.cityForKey("nowhere"), std::nullopt);
  // An unknown key gets the same 0 as beijing, so the order alone does not tell whether a key
  // exists; cityForKey does.
  EXPECT_EQ(cities.cityOrder("nowhere"), 0) << "the picker opens at the first row";
}

TEST_F(CityData, MalformedEntriesHaveNoNameAndRowZeroAndTiesGoToTheFirstKey) {
  const QLCityData cities = fromFile(SHELL_SOURCE_DIR "/tests/fixtures/platform/city/Malformed.plist");
  EXPECT_EQ(cities.cityCount(), 5u) << "malformed entries count";
  for (const char* key : {"short", "text"}) {
    EXPECT_EQ(cities.cityForKey(key), std::nullopt);
    EXPECT_EQ(cities.cityOrder(key), 0);
  }
  EXPECT_EQ(cities.cityKeyForOrder(1), "zhuhai") << "two entries of order 2: the first in the file";
  EXPECT_EQ(cities.cityKeyForOrder(0), "short") << "a malformed entry reads as row 0, and it comes first";
  // Row 0 finds the key "short", but that entry has no name, so the row has a key and still no
  // city.
  EXPECT_EQ(cities.cityForOrder(0), std::nullopt);

  // Key "a" comes twice, with "b" between. The table keeps the first place and the last value, so
  // "a" stays at index 0 but answers "two".
  const std::string twice =
      "<plist><dict><key>a</key><array><string>one</string><integer>1</integer></array>"
      "<key>b</key><array><string>bee</string><integer>2</integer></array>"
      "<key>a</key><array><string>two</string><integer>3</integer></array></dict></plist>";
  const QLCityData again(QLCityData::readCityInfo(twice.data(), twice.size()));
  ASSERT_EQ(again.cityCount(), 2u) << "a key met again is one key";
  EXPECT_EQ(again.cityInfo[0].first, "a");
  EXPECT_EQ(again.cityForKey("a"), "two") << "with its last value";
}

TEST_F(CityData, AMissingOrUnreadableFileGivesAnEmptyTable) {
  hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures/platform/city");
  const QLCityData missing;
  EXPECT_EQ(missing.cityCount(), 0u);
  EXPECT_EQ(missing.cityKeyForOrder(0), std::nullopt);
  // Three ways to fail: no bytes, a plist whose root is an array instead of a dictionary, and text
  // that is no plist.
  for (const std::string bytes : {"", "<plist><array/></plist>", "garbage"})
    EXPECT_TRUE(QLCityData::readCityInfo(bytes.data(), bytes.size()).empty()) << bytes;
}

}  // namespace

// The personal-details rows as the user-info cache fills them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "platform_sdk/Model/UserCenterModel/QLUserDetailRows.h"
#include "platform_sdk/Utils/QLBase.h"
#include "tests/support/hostkit/LocalTimeZone.h"

namespace {

using TimeZone = testsupport::LocalTimeZone;

// Checks how the raw user-info dictionary becomes the texts of the personal-details rows, without
// a screen or a server. A cached reply is read from a fixture, or a small dictionary is built in
// place, and goes through fromUserInfo together with a city lookup. The results depend on the
// process's time zone, so tests that look at birthdays set one first and keep it in scope while
// the rows are made.
QLDict cached(const std::string& fixture) {
  std::ifstream file(std::string(SHELL_SOURCE_DIR) + "/tests/fixtures/user_info/" + fixture);
  std::stringstream text;
  text << file.rdbuf();
  return QLBase::jsonValueWithJson(text.str())["data"];
}

// Stands in for the city table with a single known key. Other keys give an empty name, which the
// row then shows as it is.
std::string cityName(const std::string& key) { return key == "110000" ? "北京" : ""; }

TEST(UserDetailRows, AFullCacheFillsEveryRow) {
  TimeZone beijing("CST-8");
  QLUserDetailRows rows = QLUserDetailRows::fromUserInfo(cached("full.json"), cityName);
  EXPECT_EQ(rows.email, "amy@x.cn");
  EXPECT_EQ(rows.emailState(), "已绑定");
  EXPECT_EQ(rows.mobile, "13800000002");
  EXPECT_EQ(rows.mobileState(), "换绑手机");
  EXPECT_EQ(rows.truename, "张三");
  EXPECT_EQ(rows.gender, "女");
  EXPECT_EQ(rows.birthday, "1990-01-01");
  EXPECT_EQ(rows.idcard, "11010519491231002X");
  EXPECT_EQ(rows.city, "北京");
  EXPECT_EQ(rows.avatar, "http://127.0.0.1:9/avatar/1001.jpg");
}

TEST(UserDetailRows, TheBirthdayIsTheDeviceLocalDay) {
  // 1990-01-01 00:00 UTC.
  for (auto [zone, shown] : {std::pair{"CST-8", "1990-01-01"}, std::pair{"EST5", "1989-12-31"}}) {
    // The zone strings count westwards, so CST-8 is eight hours ahead of UTC and EST5 five behind.
    // UTC midnight of 1 January 1990 is 08:00 that day in the first, and 19:00 on 31 December 1989
    // in the second.
    TimeZone here(zone);
    EXPECT_EQ(QLUserDetailRows::fromUserInfo(QLDict{{"birth", "631152000"}}, cityName).birthday, shown) << zone;
    EXPECT_EQ(QLUserDetailRows::fromUserInfo(QLDict{{"birth", 631152000}}, cityName).birthday, shown) << zone;
  }
}

TEST(UserDetailRows, MissingAndOddFieldsShowTheEmptyStates) {
  TimeZone utc("UTC0");
  QLUserDetailRows sparse = QLUserDetailRows::fromUserInfo(cached("sparse.json"), cityName);
  EXPECT_EQ(sparse.emailState(), "立即验证");
  EXPECT_EQ(sparse.mobileState(), "立即绑定");
  EXPECT_EQ(sparse.gender, "男") << "7";
  EXPECT_EQ(sparse.birthday, "") << "four characters are no date";
  EXPECT_EQ(sparse.city, "") << "a key the table lacks";
  EXPECT_EQ(sparse.truename, "");

  QLUserDetailRows none = QLUserDetailRows::fromUserInfo(QLDict::object(), cityName);
  EXPECT_EQ(none.gender, "保密");
  EXPECT_EQ(none.emailState(), "立即验证");
  EXPECT_EQ(none.mobileState(), "立即绑定");
  // An array where an object is expected reads like an empty cache.
  EXPECT_EQ(QLUserDetailRows::fromUserInfo(QLDict::array(), cityName).gender, "保密");

  // A time outside the clock's range is no date; numbers are read as text.
  QLUserDetailRows odd = QLUserDetailRows::fromUserInfo(cached("odd.json"), cityName);
  EXPECT_EQ(odd.birthday, "");
  EXPECT_TRUE(odd.emailVerified) << "-3";
  EXPECT_EQ(odd.gender, "男");
  EXPECT_EQ(odd.city, "北京");
  EXPECT_EQ(odd.mobile, "13800000002");
}

TEST(UserDetailRows, NumbersReadAsThePlatformReadsThem) {
  // Text is read as far as it forms a number: " +2x" skips the space, takes +2 and stops at the x.
  // Fractions are cut, so 2.9 gives 2, and values beyond int stop at its limits.
  const std::pair<QLDict, int> cases[] = {
      {"0", 0},
      {"1", 1},
      {" +2x", 2},
      {"-1", -1},
      {"abc", 0},
      {2, 2},
      {2.9, 2},
      {true, 1},
      {QLDict(), 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(QLUserDetailRows::intValue(QLDict{{"sex", value}}, "sex"), expected) << value.dump();
  EXPECT_EQ(QLUserDetailRows::genderText(0), "保密");
  EXPECT_EQ(QLUserDetailRows::genderText(1), "女");
  EXPECT_EQ(QLUserDetailRows::genderText(2), "男");
  // Just 0 and 1 have texts of their own here. Other numbers, negative ones included, fall to the
  // text for 2.
  EXPECT_EQ(QLUserDetailRows::genderText(-1), "男");
}

}  // namespace

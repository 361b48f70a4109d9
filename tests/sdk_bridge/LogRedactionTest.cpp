#include <gtest/gtest.h>

#include "sdk_bridge/BridgeJson.h"

namespace {

struct RedactionCase {
  const char* text;
  const char* logged;
};

TEST(LogRedaction, BlanksNamedValuesWhateverTheSpacingOrCase) {
  const RedactionCase cases[] = {
      {R"({"app_key":"k1","x":"y"})", R"({"app_key":"","x":"y"})"},
      {R"({ "APP_KEY" :  "k1" })", R"({ "APP_KEY" :  "" })"},
      {R"({"password":"a\"b","password1":"p1","password2":"p2"})",
       R"({"password":"","password1":"","password2":""})"},
      {R"({"password": 1234, "user":"u"})", R"({"password": "", "user":"u"})"},
      {R"({"my_password":"keep","passwordx":"keep"})", R"({"my_password":"keep","passwordx":"keep"})"},
      {"not json at all password", "not json at all password"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(blankJsonValues(c.text, {"app_key", "password", "password1", "password2"}), c.logged) << c.text;
  }
}

TEST(BridgeJson, NonTextValuesReadAsEmpty) {
  BridgeMap request = BridgeMap::parse(R"({"a":"t","n":5,"o":{},"z":null})");
  EXPECT_EQ(bridgeText(request, "a"), "t");
  for (const char* key : {"n", "o", "z", "missing"}) EXPECT_EQ(bridgeText(request, key), "") << key;
  EXPECT_FALSE(parseBridgeObject("[1]").has_value());
  EXPECT_FALSE(parseBridgeObject("{").has_value());
}

}  // namespace

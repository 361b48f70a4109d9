/*
 * Checks the two JSON helpers of the bridge: blankJsonValues, which empties the values of named
 * keys in a text bound for the log, and the readers for request members. The blanking works on the
 * text itself, so spacing, unknown content and even broken JSON pass through unchanged around the
 * blanked values.
 */
#include <gtest/gtest.h>

#include <string>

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
      {R"({"password":"a\"b","password1":"p1","password2":"p2"})", R"({"password":"","password1":"","password2":""})"},
      {R"({"password": 1234, "user":"u"})", R"({"password": "", "user":"u"})"},
      {R"({"my_password":"keep","passwordx":"keep"})", R"({"my_password":"keep","passwordx":"keep"})"},
      {"not json at all password", "not json at all password"},
      {R"({"password":{"a":["b",{"c":"}"}]},"x":1})", R"({"password":"","x":1})"},
      {R"({"password":[1,[2]] ,"app_key":null})", R"({"password":"" ,"app_key":""})"},
      {R"({"pass\u0077ord":"p","x":"password"})", R"({"pass\u0077ord":"","x":"password"})"},
      {R"({"a":"\"password\":x"})", R"({"a":"\"password\":x"})"},
      {R"({"password":"unterminated)", R"({"password":"")"},
      {R"({"password":[{"open")", R"({"password":"")"},
      {R"({"password":)", R"({"password":)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(blankJsonValues(c.text, {"app_key", "password", "password1", "password2"}), c.logged) << c.text;
  }
}

TEST(LogRedaction, LongAndDeepValuesAreBlankedWhole) {
  // At this depth, a scan that called itself for each bracket could exhaust the stack.
  const std::string text(200000, 'a'), nested = std::string(200000, '[') + std::string(200000, ']');
  // The run of 100000 backslashes forms 50000 complete escapes, so the quote after it really ends
  // the text.
  const struct {
    std::string value;
    const char* kind;
  } cases[] = {{'"' + text + '"', "text"},
               {'"' + std::string(100000, '\\') + '"', "escapes"},
               {text, "bare"},
               {nested, "array"},
               {"{\"a\":" + nested + "}", "object"}};
  for (const auto& c : cases) {
    EXPECT_EQ(blankJsonValues(R"({"token":)" + c.value + R"(,"x":1})", {"token"}), R"({"token":"","x":1})") << c.kind;
  }
}

TEST(BridgeJson, NonTextValuesReadAsEmpty) {
  BridgeMap request = BridgeMap::parse(R"({"a":"t","n":5,"o":{},"z":null})");
  EXPECT_EQ(bridgeText(request, "a"), "t");
  // A number is not converted to text here: 5 reads as empty, just like a missing key.
  for (const char* key : {"n", "o", "z", "missing"}) EXPECT_EQ(bridgeText(request, key), "") << key;
  // A list is valid JSON but not an object, so it is refused like the broken text below.
  EXPECT_FALSE(parseBridgeObject("[1]").has_value());
  EXPECT_FALSE(parseBridgeObject("{").has_value());
}

}  // namespace

// The request layer's pure parts: key order, signature, form text, models.
#include <gtest/gtest.h>

#include "client_sdk/model/CRVBaseModel.h"
#include "client_sdk/network/CRVPost.h"
#include "client_sdk/network/TVLHttpRequest.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/utils/CRVCrypto.h"
#include "client_sdk/utils/CRVKeyOrder.h"

namespace {

// One pair that must sort strictly: before comes ahead of after, and the loop also tries the
// swapped call.
struct OrderCase {
  const char* before;
  const char* after;
};

TEST(CRVKeyOrder, CaseIgnoredDigitRunsByValueTiesByBytes) {
  // Digit runs compare as numbers, so a9 precedes A10 (9 < 10) and x9y precedes x10a before the
  // letters behind the run count. Bytes settle ties only: B (0x42) goes before b (0x62), and a01
  // before a1 because '0' is below '1'.
  const OrderCase cases[] = {
      {"a", "app_id"},
      {"app_id", "b"},
      {"b", "client_version"},
      {"client_version", "device"},
      {"device", "device_id"},
      {"device_id", "version"},
      {"a9", "A10"},
      {"a2", "a10"},
      {"B", "b"},
      {"A", "a"},
      {"a01", "a1"},
      {"x9y", "x10a"},
      {"Z", "zz"},
      {"1", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(crvKeyLess(c.before, c.after)) << c.before << " < " << c.after;
    EXPECT_FALSE(crvKeyLess(c.after, c.before)) << c.after << " !< " << c.before;
  }
  // A key is not less than itself; sorting needs this strictness.
  EXPECT_FALSE(crvKeyLess("same", "same"));
}

struct SignCase {
  CRVDict parameters;
  const char* joined;  // what is signed, for the reader
  const char* sign;
};

TEST(CRVSignature, ValuesJoinedInKeyOrderThenDoubleMD5WithTheKey) {
  // getSign receives only the dictionary, so the key comes from this shared parameter object,
  // which is reset at the end to keep "k" out of other tests.
  CRVParameter::currentParameter().appkey = "k";
  // The first case sorts to a, app_id, b, client_version, device, device_id, version, which joins
  // the values 1 3 2 4 5 6 7. In the second, plain byte order would put A10 first and give "yx".
  const SignCase cases[] = {
      {CRVDict{{"b", "2"},
               {"a", "1"},
               {"version", "7"},
               {"device_id", "6"},
               {"device", "5"},
               {"client_version", "4"},
               {"app_id", "3"}},
       "1324567", "79b34d2dc2353c100450462d8d068f0e"},
      {CRVDict{{"A10", "y"}, {"a9", "x"}}, "xy", "25fbab2432657e0182e446cf74aba649"},
      {CRVDict{{"z", "x"}, {"n", 5}}, "5x", "38fa639103b426fa068b3fbb41224576"},
      {CRVDict::object(), "", "be4ed6546c3d499c2a94cc5f113456fd"},
  };
  for (const auto& c : cases) {
    const std::string sign = CRVPost::getSign(c.parameters);
    EXPECT_EQ(sign, c.sign) << c.joined;
    // Recomputes the digest from the joined text, so a failure tells a wrong order from a wrong
    // hashing step.
    EXPECT_EQ(sign, crvMD5(crvMD5(c.joined) + "k")) << c.joined;
  }
  EXPECT_EQ(crvMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  CRVParameter::currentParameter().resetForTests();
}

TEST(CRVSignature, Base64HasNoLineBreaks) {
  const std::string long_text(200, 'x');
  const std::string encoded = crvBase64(long_text);
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
  // 200 bytes make 67 groups of three, the last one padded, and 67 * 4 = 268; inserted line breaks
  // would raise the size.
  EXPECT_EQ(encoded.size(), 268u);
  EXPECT_EQ(crvBase64("ab"), "YWI=");
}

TEST(CRVFormText, ValuesEscapedKeysNotOtherTypesRefused) {
  // The & inside the key stays raw while the same sign in a value becomes %26. A space turns into
  // %20, not +, and a real + into %2B.
  EXPECT_EQ(TVLHttpRequest::parameterStringForDictionary(CRVDict{{"a&b", "x=y&z"}, {"n", 12}, {"s", "a b+c"}}),
            "a&b=x%3Dy%26z&n=12&s=a%20b%2Bc");
  // Of this punctuation only - . _ pass unescaped; é goes out as its two UTF-8 bytes, C3 A9.
  EXPECT_EQ(TVLHttpRequest::parameterStringForDictionary(CRVDict{{"k", ":/,!$'()*;[]@#?^%\"`<>{}\\|~é-._"}}),
            "k=%3A%2F%2C%21%24%27%28%29%2A%3B%5B%5D%40%23%3F%5E%25%22%60%3C%3E%7B%7D%5C%7C%7E%C3%A9-._");
  // One unsupported value refuses the whole text, even though "a" alone could be written.
  EXPECT_FALSE(TVLHttpRequest::parameterStringForDictionary(CRVDict{{"a", "x"}, {"b", CRVDict::array()}}));
  EXPECT_FALSE(TVLHttpRequest::parameterStringForDictionary(CRVDict{{"b", true}}));
}

struct ReplyCase {
  const char* bytes;
  std::int32_t result;
  const char* data;
  const char* descriptions;
};

TEST(CRVBaseModel, RepliesFillTheModelWithTypeDefaults) {
  // Numbers in text are read, and results beyond 32 bits are clamped to the nearest limit. Data
  // that is not an object becomes {}, while a numeric description turns into text. The lowest
  // value is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
  const ReplyCase cases[] = {
      {R"({"result":10000,"data":{"a":1},"descriptions":"ok"})", 10000, R"({"a":1})", "ok"},
      {R"({"result":"20014"})", 20014, "{}", ""},
      {"not json", 0, "{}", ""},
      {"[1,2]", 0, "{}", ""},
      {R"({"result":null,"data":[1],"descriptions":5})", 0, "{}", "5"},
      {R"({"result":99999999999,"data":"x"})", 2147483647, "{}", ""},
      {R"({"result":-99999999999.5})", -2147483647 - 1, "{}", ""},
      {R"({"result":true})", 1, "{}", ""},
  };
  for (const auto& c : cases) {
    // Unreadable bytes still yield a model, which the checks below dereference without a null
    // test.
    auto model = CRVBaseModel::fromReply(c.bytes);
    EXPECT_EQ(model->result, c.result) << c.bytes;
    EXPECT_EQ(crvJsonText(model->data), c.data) << c.bytes;
    EXPECT_EQ(model->descriptions, c.descriptions) << c.bytes;
  }
}

TEST(CRVModelFiller, IdReadsIdAndUnknownTypesKeepTheirValue) {
  // The starting values differ from the type defaults, so a field that was reset can be told from
  // one that was skipped.
  struct Record {
    std::int64_t ID = 7;
    std::string name = "kept";
    double ratio = 3;
    bool flag = true;
    CRVDict list;
    std::string other = "untouched";
  } record;
  std::vector<CRVField> fields = {
      crvInt64Field("_ID", record.ID),
      crvTextField("_name", record.name),
      crvDoubleField("ratio", record.ratio),
      crvBoolField("_flag", record.flag),
      crvListField("_list", record.list),
      CRVField{"_other", "@\"NSDate\"", [&](const CRVDict& v) { record.other = crvTextOf(v); }}};
  const CRVDict given{{"id", "42"}, {"ratio", 0.5}, {"list", {1, 2}}};
  crvSetValues(fields, &given);
  EXPECT_EQ(record.ID, 42);
  EXPECT_EQ(record.name, "") << "a missing text takes the empty default";
  EXPECT_DOUBLE_EQ(record.ratio, 0.5);
  EXPECT_FALSE(record.flag);
  EXPECT_EQ(crvJsonText(record.list), "[1,2]");
  EXPECT_EQ(record.other, "untouched") << "a type without default is left as it was";
  // Without a dictionary, fields with a default fall back to it, so the 42 set above becomes 0.
  crvSetValues(fields, nullptr);
  EXPECT_EQ(record.ID, 0);
  EXPECT_EQ(crvJsonText(record.list), "[]");
  for (const char* code : {"s", "i", "l", "q", "S", "I", "L", "Q", "f", "d"}) EXPECT_EQ(valueNormalWithType(code), 0);
  EXPECT_EQ(valueNormalWithType("B"), false);
  EXPECT_EQ(valueNormalWithType("@\"NSDictionary\""), CRVDict::object());
  EXPECT_FALSE(valueNormalWithType("^v"));
}

}  // namespace

/*
 * Checks the JSON parser: value types and links, number arithmetic, saturation, error reports,
 * escapes and the length limit. Each test hands text to Parsed, which runs the parser at
 * construction, and then inspects either the tree through first_child and next_sibling or the
 * reported error. Nodes come from a block allocator owned by the same object, so tree pointers are
 * good only while it lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/movieclip/json/json.h"

namespace {

// Keeps the buffer, the allocator and the results together, since root and errorPos point into
// memory held by the object's other members.
struct Parsed {
  std::vector<char> text;
  block_allocator allocator{1024};
  json_value* root = nullptr;
  char* errorPos = nullptr;
  const char* error = nullptr;
  int line = 0;

  explicit Parsed(const std::string& source, size_t length = std::string::npos) : text(source.begin(), source.end()) {
    text.push_back(0);
    // The length leaves out the added zero; npos stands for the whole source.
    root = json_parse(text.data(), &errorPos, &error, &line, &allocator,
                      length == std::string::npos ? source.size() : length);
  }
  std::string errorText() const { return error ? error : ""; }
};

TEST(JsonParse, ArrayValuesKeepTheirTypesAndOrder) {
  Parsed p(R"([12, -3.5, true, null, NaN, false, "t\u00e9\n", {"a": 1}])");
  ASSERT_NE(p.root, nullptr);
  ASSERT_EQ(p.root->type, JSON_ARRAY);
  std::vector<json_value*> items;
  for (json_value* v = p.root->first_child; v; v = v->next_sibling) items.push_back(v);
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0]->type, JSON_INT);
  EXPECT_EQ(items[0]->int_value, 12);
  EXPECT_EQ(items[1]->type, JSON_FLOAT);
  EXPECT_EQ(items[1]->float_value, -3.5f);
  EXPECT_EQ(items[2]->type, JSON_BOOL);
  EXPECT_EQ(items[2]->int_value, 1);
  EXPECT_EQ(items[3]->type, JSON_NULL);
  EXPECT_EQ(items[4]->type, JSON_FLOAT);
  // NaN is accepted as a word but stored as the float 0.
  EXPECT_EQ(items[4]->float_value, 0.0f);
  EXPECT_EQ(items[5]->int_value, 0);
  EXPECT_EQ(std::string(items[6]->string_value), "t\xc3\xa9\n");
  EXPECT_EQ(items[7]->type, JSON_OBJECT);
  EXPECT_EQ(json_object_getValueByName(items[7], "a")->int_value, 1);
  EXPECT_EQ(json_object_getValueByName(items[7], "b"), nullptr);
  EXPECT_EQ(json_object_getValueByName(p.root, "a"), nullptr);
  EXPECT_EQ(items[7]->parent, p.root);
  EXPECT_EQ(p.root->last_child, items[7]);
}

TEST(JsonParse, FloatsAreComputedIn32BitSteps) {
  // Digits after the point are added one by one in float, so 2.25 is expected as 2, plus 2 * 0.1f,
  // plus 5 * (0.1f * 0.1f), which need not equal 2.25f. The comparison is exact, so the order of
  // the steps matters.
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"[0.1]", 0.1f},
      {"[1.5]", 1.5f},
      {"[2.25]", 2.0f + 2 * 0.1f + 5 * (0.1f * 0.1f)},
      {"[1e2]", 100.0f},
      {"[25E-1]", 25.0f / 10.0f},
      {"[-0.5e1]", -5.0f},
  };
  for (const auto& c : cases) {
    Parsed p(c.text);
    ASSERT_NE(p.root, nullptr) << c.text;
    EXPECT_EQ(p.root->first_child->float_value, c.value) << c.text;
  }
}

TEST(JsonParse, IntegersSaturate) {
  Parsed p("[99999999999, -99999999999, 2147483647]");
  ASSERT_NE(p.root, nullptr);
  EXPECT_EQ(p.root->first_child->int_value, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(p.root->first_child->next_sibling->int_value, -2147483647 - 1);
  EXPECT_EQ(p.root->last_child->int_value, 2147483647);
}

TEST(JsonParse, ErrorsGiveTheirTextPositionAndLine) {
  const struct {
    const char* text;
    const char* error;
    int line;
    int at;  // offset of the error position
  } cases[] = {
      {"{}}", "Mismatch closing brace/bracket", 1, 2},
      {"[}", "Mismatch closing brace/bracket", 1, 1},
      {"{\"a\": [1,\n 2}", "Mismatch closing brace/bracket", 2, 12},
      {"{\"a\": 1", "Not all objects/arrays have been properly closed", 1, 7},
      {"{} {}", "Second root. Only one root allowed", 1, 3},
      {"[1, maybe]", "Unknown identifier", 1, 4},
      {"[\"\\q\"]", "Unrecognized escape sequence", 1, 2},
      {"[\"\\u12G4\"]", "Bad unicode codepoint", 1, 2},
      {"[\"a\tb\"]", "Control characters not allowed in strings", 1, 3},
      {"[1x]", "Bad integer number", 1, 1},
      {"[1.5.5]", "Bad float number", 1, 1},
      {"\"bare\"", "Unexpected character", 1, 0},
      {"12", "Unexpected character", 1, 0},
      {"[\x01]", "Unexpected character", 1, 1},
      {"[1]\n\n,", "Unexpected character", 3, 5},
      {"[\"\\n\\n\",\n\n x]", "Unknown identifier", 3, 11},
  };
  for (const auto& c : cases) {
    Parsed p(c.text);
    EXPECT_EQ(p.root, nullptr) << c.text;
    EXPECT_EQ(p.errorText(), c.error) << c.text;
    EXPECT_EQ(p.line, c.line) << c.text;
    EXPECT_EQ(p.errorPos - p.text.data(), c.at) << c.text;
  }
}

TEST(JsonParse, UnicodeEscapesBecomeOneTwoOrThreeBytes) {
  Parsed p(R"(["\u0041\u00e9\u20ac\u002F\/"])");
  ASSERT_NE(p.root, nullptr);
  EXPECT_EQ(std::string(p.root->first_child->string_value), "A\xc3\xa9\xe2\x82\xac//");
}

TEST(JsonParse, StaysWithinTheLength) {
  // Only "[1]" is inside the length; the rest would be a second root.
  Parsed p("[1]{\"x\":", 3);
  ASSERT_NE(p.root, nullptr);
  EXPECT_EQ(p.root->first_child->int_value, 1);
  // A string cut by the length leaves its array open.
  Parsed cut("[\"abc\"]", 4);
  EXPECT_EQ(cut.root, nullptr);
  EXPECT_EQ(cut.errorText(), "Not all objects/arrays have been properly closed");
}

TEST(JsonParse, EmptyTextAnswersNullWithoutAnError) {
  Parsed p("");
  EXPECT_EQ(p.root, nullptr);
  // Root is null here as on failure, so error is what tells the two apart.
  EXPECT_EQ(p.error, nullptr);
  EXPECT_EQ(p.line, 0);
}

TEST(JsonParse, LargeInputsChainBlocks) {
  // 5001 values cannot fit in one block of 1024 bytes even at one byte each, so the allocator has
  // to chain new blocks without disturbing the sibling links made earlier.
  std::string text = "[";
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + ",";
  text += "0]";
  Parsed p(text);
  ASSERT_NE(p.root, nullptr);
  int count = 0;
  for (json_value* v = p.root->first_child; v; v = v->next_sibling) ++count;
  EXPECT_EQ(count, 5001);
}

}  // namespace

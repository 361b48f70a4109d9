/*
 * Feeds XML to CCSAXParser and compares the callbacks that come back, recorded as lines of text by
 * a delegator. The tests cover event order and entity decoding, files that are missing or not well
 * formed, a parser with no delegator, and entity declarations that must stay unexpanded. In-memory
 * XML goes through parseText, which also checks the context pointer of every callback; fixture
 * files are parsed directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/platform/CCSAXParser.h"
#include "tests/crane2d/tilemaps/TestEnvironment.h"

using crane2d::CCSAXParser;

namespace {

// Writes every event as one line: "<name a=1>", "</name>", "text".
class RecordingDelegator : public crane2d::CCSAXDelegator {
 public:
  // attributes is a flat list of name and value pairs closed by a null name, hence the step of
  // two.
  void startElement(void* ctx, const char* name, const char** attributes) override {
    contexts.push_back(ctx);
    std::string line = std::string("<") + name;
    for (int i = 0; attributes[i] != nullptr; i += 2) line += std::string(" ") + attributes[i] + "=" + attributes[i + 1];
    events.push_back(line + ">");
  }
  void endElement(void* ctx, const char* name) override {
    contexts.push_back(ctx);
    events.push_back(std::string("</") + name + ">");
  }
  void textHandler(void* ctx, const char* text, int length) override {
    contexts.push_back(ctx);
    // One run of text can arrive in several calls, for instance split at an entity. text_ joins
    // everything, while events merges a piece into the last line if that is already text, so "t",
    // "<" and "x" become one "text:t<x".
    text_ += std::string(text, length);
    if (!events.empty() && events.back().rfind("text:", 0) == 0) {
      events.back() += std::string(text, length);
    } else {
      events.push_back("text:" + std::string(text, length));
    }
  }

  std::vector<std::string> events;
  std::vector<void*> contexts;
  std::string text_;
};

// The parser lives only for this call, so the contexts are compared with its address here, before
// it goes away.
bool parseText(RecordingDelegator& delegator, const std::string& xml) {
  CCSAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&delegator);
  const bool ok = parser.parse(xml.data(), static_cast<unsigned int>(xml.size()));
  for (void* ctx : delegator.contexts) EXPECT_EQ(ctx, &parser) << "the parser is the context";
  return ok;
}

}  // namespace

TEST(SAXParser, EventsArriveInDocumentOrderWithTheParserAsContext) {
  RecordingDelegator delegator;
  // Entities are decoded exactly once: &amp;#38; becomes the five characters &#38; and is not
  // decoded again to an ampersand.
  ASSERT_TRUE(parseText(delegator, "<map a=\"1\" b=\"x&amp;y&amp;#38;\"><tile id=\"3\"/>t&lt;x</map>"));
  const std::vector<std::string> expected = {"<map a=1 b=x&y&#38;>", "<tile id=3>", "</tile>", "text:t<x", "</map>"};
  EXPECT_EQ(delegator.events, expected);
}

TEST(SAXParser, FilesAreReadWholeAndBrokenXmlFails) {
  RecordingDelegator delegator;
  CCSAXParser parser;
  parser.setDelegator(&delegator);
  EXPECT_FALSE(parser.parse(fixturePath("xml/no_such_file.xml").c_str()));
  EXPECT_FALSE(parser.parse(fixturePath("xml/external_secret.txt").c_str())) << "not XML";
  RecordingDelegator broken;
  EXPECT_FALSE(parseText(broken, "<map><layer></map>"));
  CCSAXParser quiet;
  EXPECT_TRUE(quiet.parse("<a/>", 4)) << "no delegate: events are dropped";
}

TEST(SAXParser, EntitiesAreNeitherExpandedNorLoaded) {
  RecordingDelegator bomb;
  CCSAXParser parser;
  parser.setDelegator(&bomb);
  // The result of parse is ignored on purpose: either outcome will do as long as the collected
  // text stays small.
  parser.parse(fixturePath("xml/entity_bomb.xml").c_str());
  EXPECT_LT(bomb.text_.size(), 1000u) << "the entity bomb is not expanded";

  RecordingDelegator external;
  parser.setDelegator(&external);
  parser.parse(fixturePath("xml/external_entity.xml").c_str());
  EXPECT_EQ(external.text_.find("SECRET"), std::string::npos);
  EXPECT_EQ(external.text_.find("TEXT-FROM-DTD"), std::string::npos);
}

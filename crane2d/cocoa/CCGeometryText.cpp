// Parsers of the brace text forms used by property-list files.
#include <cstdlib>
#include <string>
#include <vector>

#include "crane2d/cocoa/CCGeometry.h"

namespace crane2d {

namespace {

// True with exactly two non-empty parts for text of the form {a,b}.
bool splitWithForm(const char* text, std::vector<std::string>& parts) {
  parts.clear();
  if (!text || !*text) return false;
  std::string content(text);
  // The first opening and first closing brace mark the content, and text around them is ignored:
  // {1,2} yields 1,2.
  size_t open = content.find('{');
  size_t close = content.find('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  content = content.substr(open + 1, close - open - 1);
  // A brace left inside means nesting, as in {{1,2}, and is refused.
  if (content.empty() || content.find_first_of("{}") != std::string::npos) return false;

  size_t start = 0;
  // Splits at each comma and keeps the rest as the last part; {1,2,3} gives three parts and {1,}
  // an empty second one, and both fail the test below.
  while (true) {
    size_t comma = content.find(',', start);
    parts.push_back(content.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() == 2 && !parts[0].empty() && !parts[1].empty()) return true;
  // A refused text leaves no partial result behind.
  parts.clear();
  return false;
}

// atof yields 0 for text that doesn't start with a number, so {a,b} parses as (0, 0) rather than
// being refused.
float number(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

}  // namespace

CCPoint CCPointFromString(const char* text) {
  std::vector<std::string> parts;
  if (!splitWithForm(text, parts)) return CCPointZero;
  return CCPoint(number(parts[0]), number(parts[1]));
}

CCSize CCSizeFromString(const char* text) {
  std::vector<std::string> parts;
  if (!splitWithForm(text, parts)) return CCSizeZero;
  return CCSize(number(parts[0]), number(parts[1]));
}

CCRect CCRectFromString(const char* text) {
  if (!text) return CCRectZero;
  std::string whole(text);
  size_t open = whole.find('{');
  if (open == std::string::npos) return CCRectZero;
  size_t close = whole.find('}');
  // Steps on to the third closing brace, which ends the outer pair: in {{1,2},{3,4}} it is at
  // position 12, so the content becomes {1,2},{3,4}.
  for (int i = 1; i < 3 && close != std::string::npos; ++i) close = whole.find('}', close + 1);
  if (close == std::string::npos || close < open) return CCRectZero;

  std::string content = whole.substr(open + 1, close - open - 1);
  size_t pointEnd = content.find('}');
  if (pointEnd == std::string::npos) return CCRectZero;
  // Searching from the point's closing brace skips the comma inside the point and finds the one
  // between the two pairs.
  size_t comma = content.find(',', pointEnd);
  if (comma == std::string::npos) return CCRectZero;

  std::vector<std::string> point;
  std::vector<std::string> size;
  if (!splitWithForm(content.substr(0, comma).c_str(), point) ||
      !splitWithForm(content.substr(comma + 1).c_str(), size)) {
    return CCRectZero;
  }
  return CCRect(number(point[0]), number(point[1]), number(size[0]), number(size[1]));
}

}  // namespace crane2d

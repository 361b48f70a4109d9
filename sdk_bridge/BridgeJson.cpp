#include "sdk_bridge/BridgeJson.h"

#include <cctype>
#include <cstring>

std::optional<BridgeMap> parseBridgeObject(const std::string& text) {
  BridgeMap parsed = BridgeMap::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string bridgeJsonText(const BridgeMap& map) {
  return map.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string bridgeText(const BridgeMap& map, const std::string& key) {
  if (!map.is_object()) return "";
  auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

namespace {

// Where the JSON string opening at `open` ends (past its closing quote), or
// the text's end when it is never closed.
size_t stringEnd(const std::string& text, size_t open) {
  for (size_t at = open + 1; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == '"') {
      return at + 1;
    }
  }
  return text.size();
}

size_t skipSpace(const std::string& text, size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// Where the value starting at `at` ends: a string, an object or array with
// all it holds (counted, not recursed into), or a bare token.
size_t valueEnd(const std::string& text, size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '"') return stringEnd(text, at);
  if (text[at] == '{' || text[at] == '[') {
    size_t depth = 0;
    while (at < text.size()) {
      const char c = text[at];
      if (c == '"') {
        at = stringEnd(text, at);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return at + 1;
      ++at;
    }
    return at;
  }
  while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' &&
         !std::isspace(static_cast<unsigned char>(text[at])))
    ++at;
  return at;
}

// The member name as written, its escapes read when it has any.
std::string nameOf(const std::string& quoted) {
  if (quoted.find('\\') == std::string::npos) return quoted.substr(1, quoted.size() - 2);
  nlohmann::json name = nlohmann::json::parse(quoted, nullptr, false);
  return name.is_string() ? name.get<std::string>() : std::string();
}

bool isNamed(const std::string& name, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const size_t length = std::strlen(key);
    if (name.size() != length) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(key[i]));
    if (same) return true;
  }
  return false;
}

}  // namespace

// One pass over the text: a string followed by a colon is a member name;
// a named member's value, whatever its kind, is replaced by "".
std::string blankJsonValues(const std::string& text, std::initializer_list<const char*> keys) {
  std::string copy;
  copy.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] != '"') {
      copy += text[at++];
      continue;
    }
    const size_t end = stringEnd(text, at);
    const std::string quoted = text.substr(at, end - at);
    copy += quoted;
    at = end;
    const size_t colon = skipSpace(text, at);
    if (colon >= text.size() || text[colon] != ':' || quoted.size() < 2 || quoted.back() != '"' ||
        !isNamed(nameOf(quoted), keys))
      continue;
    const size_t value = skipSpace(text, colon + 1);
    copy.append(text, at, value - at);
    at = valueEnd(text, value);
    if (at > value) copy += "\"\"";
  }
  return copy;
}

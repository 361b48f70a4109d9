/*
 * Turns strings-file text into a map and answers lookups from one table kept for the whole
 * process. The first lookup finds the bundle's file, parses it and stores the result; later
 * lookups only search the map. A file that is missing or malformed leaves an empty table, so keys
 * come back as themselves until reloadStringTable drops it.
 */
#include "hostkit/foundation/StringTable.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/Utf8.h"

namespace hostkit {
namespace {

// Walks the text once, with pos_ as the only cursor. It holds a reference, so the text must
// outlive the reader.
class StringsReader {
 public:
  explicit StringsReader(const std::string& text) : text_(text) {}

  std::optional<std::map<std::string, std::string>> read(std::string* error) {
    std::map<std::string, std::string> table;
    // Blanks and comments are skipped before the end test, so a trailing comment ends the loop
    // instead of starting a malformed entry.
    while (skipSpace(), pos_ < text_.size()) {
      std::string key, value;
      if (!quoted(key) || !expect('=') || !quoted(value) || !expect(';')) {
        // This is where reading stopped, not where the entry began: "a" "b"; reports byte 4, where
        // = was expected.
        if (error) *error = "malformed entry at byte " + std::to_string(pos_);
        return std::nullopt;
      }
      // A repeated key keeps its last value.
      table[key] = value;
    }
    return table;
  }

 private:
  void skipSpace() {
    while (pos_ < text_.size()) {
      if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
        ++pos_;
      } else if (text_.compare(pos_, 2, "//") == 0) {
        size_t end = text_.find('\n', pos_);
        pos_ = end == std::string::npos ? text_.size() : end + 1;
      } else if (text_.compare(pos_, 2, "/*") == 0) {
        size_t end = text_.find("*/", pos_ + 2);
        pos_ = end == std::string::npos ? text_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  bool expect(char c) {
    skipSpace();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  bool quoted(std::string& out) {
    skipSpace();
    if (pos_ >= text_.size() || text_[pos_] != '"') return false;
    for (++pos_; pos_ < text_.size(); ++pos_) {
      char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++pos_ >= text_.size()) return false;
      switch (char e = text_[pos_]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'u': case 'U': {
          // pos_ is on the u, so the fourth digit at pos_ + 4 must exist.
          if (pos_ + 4 >= text_.size()) return false;
          unsigned code = 0;
          for (int i = 1; i <= 4; ++i) {
            char h = text_[pos_ + i];
            if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
            // OR with 0x20 lowers a letter: E becomes e, then 14, so 00E9 gives 14 * 16 + 9 = 233.
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
          }
          // Stops on the last digit; the loop's own step moves past it.
          pos_ += 4;
          appendUtf8(out, code);
          break;
        }
        default: out += e;
      }
    }
    return false;
  }

  const std::string& text_;
  size_t pos_ = 0;
};

// Unset means not loaded yet, which differs from a loaded table that is empty.
std::optional<std::map<std::string, std::string>>& loaded() {
  static std::optional<std::map<std::string, std::string>> table;
  return table;
}

}  // namespace

std::optional<std::map<std::string, std::string>> parseStringsFile(const std::string& text, std::string* error) {
  return StringsReader(text).read(error);
}

std::optional<std::string> localizedStringIfPresent(const std::string& key) {
  auto& table = loaded();
  if (!table) {
    // Set before reading, so a failed load is not tried again on every lookup.
    table.emplace();
    std::string path = Bundle::mainBundle().pathForResource("Localizable.strings", "");
    std::ifstream in(path, std::ios::binary);
    if (!path.empty() && in) {
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      if (auto read = parseStringsFile(text.str(), &error))
        *table = std::move(*read);
      else
        systemLog("Localizable.strings: %s", error.c_str());
    }
  }
  auto it = table->find(key);
  if (it == table->end()) return std::nullopt;
  return it->second;
}

std::string localizedString(const std::string& key) { return localizedStringIfPresent(key).value_or(key); }

void reloadStringTable() { loaded().reset(); }

}  // namespace hostkit

/*
 * Reduces HTML to its visible text in one forward pass, without building a tree. Plain characters
 * and decoded entities gather in a run, which is handed to TextCollector at each '<' and at the
 * end. The tag itself then adds a line break, hides its contents or simply vanishes, judged by its
 * name alone. TextCollector keeps its state between calls, so white space folds across tags too.
 */
#include "hostkit/ui/text/PageText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "hostkit/foundation/Utf8.h"

namespace hostkit {
namespace {

const std::set<std::string>& blockTags() {
  static const std::set<std::string> tags{
      "address", "article", "blockquote", "br",     "dd", "div", "dl", "dt", "footer", "form",    "h1",    "h2", "h3",
      "h4",      "h5",      "h6",         "header", "hr", "li",  "ol", "p",  "pre",    "section", "table", "tr", "ul"};
  return tags;
}

// Elements whose contents are never shown.
const std::set<std::string>& hiddenTags() {
  static const std::set<std::string> tags{"head", "script", "style", "template", "title"};
  return tags;
}

std::string lower(std::string text) {
  // Taking unsigned char matters: std::tolower is undefined for the negative values UTF-8 bytes
  // can have as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Decodes the entity starting at `at` (an '&'); returns the length read, 0
// when it is no entity (the '&' then stands as it is).
size_t decodeEntity(const std::string& html, size_t at, std::string& out) {
  const size_t end = html.find(';', at);
  // The limit keeps a stray '&' from pairing with a distant semicolon; names of up to 9 characters
  // pass.
  if (end == std::string::npos || end - at > 10) return 0;
  const std::string name = html.substr(at + 1, end - at - 1);
  // "&#x41;" leaves the digits "41", read in base 16 as 65, so "A" is added and 6 is returned.
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char* stop = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
    if (*stop != '\0') return 0;
    // A page shows NUL, surrogates and codes beyond Unicode as the replacement character.
    const bool scalar = code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    appendUtf8(out, scalar ? code : 0xFFFD);
    return end - at + 1;
  }
  static const std::pair<const char*, const char*> named[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                              {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const auto& [entity, text] : named) {
    if (name == entity) {
      out += text;
      return end - at + 1;
    }
  }
  return 0;
}

// Collects text, folding white space and line breaks as a page shows them.
class TextCollector {
 public:
  void text(const std::string& piece) {
    for (char c : piece) {
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
        // A space is only noted here and written before the next visible character, so none is
        // left at the end.
        pendingSpace_ = true;
      } else {
        if (pendingSpace_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
        pendingSpace_ = false;
        out_ += c;
      }
    }
  }
  void lineBreak() {
    pendingSpace_ = false;
    // Breaks never double, so "</p><p>" gives one, and none opens the text.
    if (!out_.empty() && out_.back() != '\n') out_ += '\n';
  }
  std::string finish() {
    while (!out_.empty() && out_.back() == '\n') out_.pop_back();
    return out_;
  }

 private:
  std::string out_;
  bool pendingSpace_ = false;
};

}  // namespace

std::string pageText(const std::string& html) {
  // Lowering byte by byte keeps the length, so a position found in this copy is valid in html.
  const std::string lowered = lower(html);
  TextCollector page;
  std::string run;
  size_t at = 0;
  while (at < html.size()) {
    const char c = html[at];
    if (c == '&') {
      std::string decoded;
      const size_t used = decodeEntity(html, at, decoded);
      // Decoded text is not scanned again: "&lt;b&gt;" shows as "<b>" and does not become a tag.
      run += used ? decoded : "&";
      at += used ? used : 1;
      continue;
    }
    if (c != '<') {
      run += c;
      ++at;
      continue;
    }
    // Handed over before the tag is read, so the text lands ahead of any break the tag adds.
    page.text(run);
    run.clear();
    if (html.compare(at, 4, "<!--") == 0) {
      const size_t end = html.find("-->", at + 4);
      // An unclosed comment hides the rest of the page.
      at = end == std::string::npos ? html.size() : end + 3;
      continue;
    }
    const size_t close = html.find('>', at);
    // A '<' that is never closed ends the page; the text before it has already been handed over.
    if (close == std::string::npos) break;
    std::string tag = html.substr(at + 1, close - at - 1);
    at = close + 1;
    const bool closing = !tag.empty() && tag[0] == '/';
    size_t nameEnd = closing ? 1 : 0;
    while (nameEnd < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[nameEnd])))) ++nameEnd;
    const std::string name = lower(tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
    if (blockTags().count(name)) page.lineBreak();
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (!closing && !selfClosing && hiddenTags().count(name)) {
      // Jumps straight to the closing tag, so a '<' inside a script is not read as markup.
      const size_t end = lowered.find("</" + name, at);
      if (end == std::string::npos) break;
      const size_t endClose = html.find('>', end);
      at = endClose == std::string::npos ? html.size() : endClose + 1;
    }
  }
  page.text(run);
  return page.finish();
}

}  // namespace hostkit

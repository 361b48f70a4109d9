/*
 * Parses JSON text into a tree of json_value nodes in one forward pass, without recursion.
 * json_parse puts a Parser over the source; run looks at each character, tracks the innermost open
 * container in top and a member name still waiting for its value in name, while make and append
 * create the nodes and link them. Strings are unescaped inside the source, so the buffer has to
 * stay alive as long as the tree. The first failure ends the pass, and json_parse copies its
 * place, text and line to the caller.
 */
#include "framework/movieclip/json/json.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

block_allocator::block_allocator(size_t blocksize) : m_blocksize(blocksize) {}

block_allocator::~block_allocator() {
  while (m_head) {
    // The link sits inside the block itself, so it has to be read before the block is freed.
    block* next = m_head->next;
    std::free(m_head);
    m_head = next;
  }
}

// Sizes are rounded up to a multiple of 8, so 13 becomes 16 and the next piece stays aligned. When
// the newest block lacks room a fresh one goes in front, and the rest of the older block is never
// used again. A request too large for the usual block size gets a block cut to fit it.
void* block_allocator::malloc(size_t size) {
  size = (size + 7) & ~static_cast<size_t>(7);
  if (!m_head || m_head->used + size > m_head->size) {
    const size_t total = size + sizeof(block) > m_blocksize ? size + sizeof(block) : m_blocksize;
    auto* fresh = static_cast<block*>(std::malloc(total));
    if (!fresh) throw std::bad_alloc();
    fresh->size = total;
    // The header shares the allocation with the payload, so it counts as used and the first piece
    // starts right behind it.
    fresh->used = sizeof(block);
    fresh->buffer = reinterpret_cast<char*>(fresh);
    fresh->next = m_head;
    m_head = fresh;
  }
  void* at = m_head->buffer + m_head->used;
  m_head->used += size;
  return at;
}

namespace {

const char kUnexpected[] = "Unexpected character";

// State of one parse. top is null before the root opens and again after it closes, which is how
// run tells text outside the root from text inside it.
struct Parser {
  char* const start;
  char* const end;
  block_allocator* allocator;
  json_value* root = nullptr;
  json_value* top = nullptr;
  char* name = nullptr;
  int escapedNewlines = 0;
  char* errorAt = nullptr;
  const char* error = nullptr;

  bool atEnd(const char* p) const { return p >= end || *p == 0; }

  bool fail(char* at, const char* what) {
    errorAt = at;
    error = what;
    return false;
  }

  // Takes the pending name and clears it, so inside an object the next string is read as a name
  // again. The zeroed memory gives the node null links.
  json_value* make(json_type type) {
    auto* node = static_cast<json_value*>(allocator->malloc(sizeof(json_value)));
    std::memset(node, 0, sizeof(json_value));
    node->type = type;
    node->name = name;
    name = nullptr;
    return node;
  }

  void append(json_value* node) {
    node->parent = top;
    if (top->last_child) {
      top->last_child->next_sibling = node;
    } else {
      top->first_child = node;
    }
    top->last_child = node;
  }

  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Unescapes in place from after the opening quote; `p` ends after the
  // closing quote. The text is closed by a zero where the quote stood.
  bool string(char*& p, char** out) {
    char* write = p;
    *out = p;
    while (!atEnd(p)) {
      unsigned char c = static_cast<unsigned char>(*p);
      if (c == '"') {
        *write = 0;
        ++p;
        return true;
      }
      if (c < 0x20) return fail(p, "Control characters not allowed in strings");
      if (c != '\\') {
        *write++ = *p++;
        continue;
      }
      char* escape = p;
      if (atEnd(p + 1)) return fail(escape, "Unrecognized escape sequence");
      char kind = p[1];
      p += 2;
      switch (kind) {
        case '"': *write++ = '"'; break;
        case '/': *write++ = '/'; break;
        case '\\': *write++ = '\\'; break;
        case 'b': *write++ = '\b'; break;
        case 'f': *write++ = '\f'; break;
        case 'n':
          *write++ = '\n';
          // The escape has just put a real line break into the source, which lineOf would count as
          // a line; this tally lets it subtract them.
          ++escapedNewlines;
          break;
        case 'r': *write++ = '\r'; break;
        case 't': *write++ = '\t'; break;
        case 'u': {
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            int digit = atEnd(p) ? -1 : hexValue(*p);
            if (digit < 0) return fail(escape, "Bad unicode codepoint");
            code = code * 16 + static_cast<unsigned>(digit);
            ++p;
          }
          if (code < 0x80) {
            *write++ = static_cast<char>(code);
          } else if (code < 0x800) {
            *write++ = static_cast<char>(0xC0 | (code >> 6));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
          } else {
            *write++ = static_cast<char>(0xE0 | (code >> 12));
            *write++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *write++ = static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default: return fail(escape, "Unrecognized escape sequence");
      }
    }
    // Runs to the end: the container it sits in stays open.
    return true;
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // Integers saturate instead of wrapping.
  static bool readInt(const char* p, const char* stop, int* out) {
    bool negative = false;
    if (p < stop && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p >= stop) return false;
    long long value = 0;
    for (; p < stop; ++p) {
      if (!isDigit(*p)) return false;
      // Digits stop adding up once the value passes 2147483648, the magnitude of INT_MIN. The
      // largest value reached is 21474836489, so the long long cannot overflow; later digits are
      // still checked.
      if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (*p - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    *out = static_cast<int>(value);
    return true;
  }

  // 32-bit float arithmetic throughout, as the anim files were written for.
  static bool readFloat(const char* p, const char* stop, float* out) {
    bool negative = false;
    if (p < stop && (*p == '-' || *p == '+')) negative = *p++ == '-';
    float value = 0;
    bool digits = false;
    for (; p < stop && isDigit(*p); ++p, digits = true) value = value * 10.0f + static_cast<float>(*p - '0');
    if (p < stop && *p == '.') {
      ++p;
      float step = 0.1f;
      for (; p < stop && isDigit(*p); ++p, digits = true) {
        value += static_cast<float>(*p - '0') * step;
        step *= 0.1f;
      }
    }
    // One digit on either side of the point is enough: "5." and "-.5" pass, "-." fails.
    if (!digits) return false;
    if (p < stop && (*p == 'e' || *p == 'E')) {
      ++p;
      bool down = false;
      if (p < stop && (*p == '-' || *p == '+')) down = *p++ == '-';
      if (p >= stop) return false;
      int exponent = 0;
      for (; p < stop && isDigit(*p); ++p) {
        // Keeps the exponent at 9999 or below. That loses nothing, since a float power of ten is
        // already infinite after 39 steps, and the loop below stops there.
        if (exponent < 1000) exponent = exponent * 10 + (*p - '0');
      }
      float power = 1.0f;
      for (int i = 0; i < exponent && !std::isinf(power); ++i) power *= 10.0f;
      value = down ? value / power : value * power;
    }
    // A leftover byte spoils the whole token, as the second point in 1.2.3 does.
    if (p != stop) return false;
    *out = negative ? -value : value;
    return true;
  }

  // Cuts the token at a blank, comma or closing bracket first, then picks the type from its
  // characters: 12 becomes JSON_INT, while 12.0 and 1e3 become JSON_FLOAT. A node whose text
  // proves bad is never linked into the tree.
  bool number(char*& p) {
    char* first = p;
    bool isFloat = false;
    while (!atEnd(p) && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != ',' && *p != ']' && *p != '}') {
      if (*p == '.' || *p == 'e' || *p == 'E') isFloat = true;
      ++p;
    }
    json_value* node = make(isFloat ? JSON_FLOAT : JSON_INT);
    if (isFloat ? !readFloat(first, p, &node->float_value) : !readInt(first, p, &node->int_value))
      return fail(first, isFloat ? "Bad float number" : "Bad integer number");
    append(node);
    return true;
  }

  bool word(char*& p) {
    char* first = p;
    while (!atEnd(p) && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) ++p;
    const size_t n = static_cast<size_t>(p - first);
    // Length and bytes must both match, so neither "tru" nor "trues" passes for "true".
    auto is = [&](const char* w) { return std::strlen(w) == n && std::memcmp(first, w, n) == 0; };
    json_value* node;
    if (is("true") || is("false")) {
      node = make(JSON_BOOL);
      node->int_value = is("true") ? 1 : 0;
    } else if (is("null")) {
      node = make(JSON_NULL);
    } else if (is("NaN")) {
      node = make(JSON_FLOAT);
      node->float_value = 0;
    } else {
      return fail(first, "Unknown identifier");
    }
    append(node);
    return true;
  }

  bool run() {
    char* p = start;
    while (!atEnd(p)) {
      const char c = *p;
      switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r': ++p; break;
        case '{':
        case '[': {
          json_value* node = make(c == '{' ? JSON_OBJECT : JSON_ARRAY);
          // With no container open, the new one is either the root or, once a root exists, an
          // error. Elsewhere it hangs under top before becoming top itself.
          if (top) {
            append(node);
          } else if (root) {
            return fail(p, "Second root. Only one root allowed");
          } else {
            root = node;
          }
          top = node;
          ++p;
          break;
        }
        case '}':
        case ']':
          if (!top || top->type != (c == '}' ? JSON_OBJECT : JSON_ARRAY))
            return fail(p, "Mismatch closing brace/bracket");
          // Closing the root makes top null, after which only whitespace is accepted.
          top = top->parent;
          name = nullptr;
          ++p;
          break;
        case '"': {
          if (!top) return fail(p, kUnexpected);
          char* text;
          ++p;
          if (!string(p, &text)) return false;
          // In an object the first string is the name and the one after it the value; in an array
          // a string is always a value.
          if (top->type == JSON_OBJECT && !name) {
            name = text;
          } else {
            json_value* node = make(JSON_STRING);
            node->string_value = text;
            append(node);
          }
          break;
        }
        case ',':
          if (!top) return fail(p, kUnexpected);
          // A name that got no value is dropped here, so it cannot stick to the next member.
          name = nullptr;
          ++p;
          break;
        case ':':
          if (!top || top->type != JSON_OBJECT) return fail(p, kUnexpected);
          ++p;
          break;
        default:
          if (!top) return fail(p, kUnexpected);
          if (c == '-' || isDigit(c)) {
            if (!number(p)) return false;
          } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            if (!word(p)) return false;
          } else {
            return fail(p, kUnexpected);
          }
      }
    }
    // Reached at the end of the text: an open container, an unfinished string or a text of blanks
    // alone fails here.
    if (top || !root) return fail(p < end ? p : end, "Not all objects/arrays have been properly closed");
    return true;
  }

  // Counts from 1 over the rewritten source, which is why line breaks produced by escapes are
  // taken off again.
  int lineOf(const char* at) const {
    int lines = 1;
    for (const char* q = start; q < at; ++q) {
      if (*q == '\n') ++lines;
    }
    return lines - escapedNewlines;
  }
};

}  // namespace

json_value* json_parse(char* source, char** error_pos, const char** error_desc, int* error_line,
                       block_allocator* allocator, size_t length) {
  if (!source || length == 0 || *source == 0) return nullptr;
  Parser parser{source, source + length, allocator};
  if (parser.run()) return parser.root;
  if (error_pos) *error_pos = parser.errorAt;
  if (error_desc) *error_desc = parser.error;
  if (error_line) *error_line = parser.lineOf(parser.errorAt);
  return nullptr;
}

json_value* json_object_getValueByName(const json_value* node, const char* name) {
  if (!node || node->type != JSON_OBJECT || !name) return nullptr;
  for (json_value* child = node->first_child; child; child = child->next_sibling) {
    // Array elements carry no name, and strcmp must not see a null one.
    if (child->name && std::strcmp(child->name, name) == 0) return child;
  }
  return nullptr;
}

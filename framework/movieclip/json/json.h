#ifndef FRAMEWORK_MOVIECLIP_JSON_JSON_H
#define FRAMEWORK_MOVIECLIP_JSON_JSON_H

#include <cstddef>

// The framework's own in-place JSON parser, used for anim files and the
// pixel-format rules. Names and strings point into the (rewritten) source;
// nodes come from a block allocator and live as long as it does.

// Blocks chained newest first; nothing is freed singly.
class block_allocator {
 public:
  explicit block_allocator(size_t blocksize);
  ~block_allocator();
  block_allocator(const block_allocator&) = delete;
  block_allocator& operator=(const block_allocator&) = delete;

  void* malloc(size_t size);

 private:
  struct block {
    size_t size;
    size_t used;
    char* buffer;
    block* next;
  };

  block* m_head = nullptr;
  size_t m_blocksize;
};

enum json_type {
  JSON_NULL = 0,
  JSON_OBJECT = 1,
  JSON_ARRAY = 2,
  JSON_STRING = 3,
  JSON_INT = 4,
  JSON_FLOAT = 5,
  JSON_BOOL = 6,
};

struct json_value {
  json_value* parent;
  json_value* next_sibling;
  json_value* first_child;
  json_value* last_child;
  char* name;
  union {
    char* string_value;
    int int_value;
    float float_value;
  };
  json_type type;
};

// Parses at most `length` bytes of `source` (stopping early at a zero byte).
// Null on an error, with where, what and the line; an empty text answers null
// and leaves the outputs alone.
json_value* json_parse(char* source, char** error_pos, const char** error_desc, int* error_line,
                       block_allocator* allocator, size_t length);

// The first member of an object with this exact name; null otherwise.
json_value* json_object_getValueByName(const json_value* node, const char* name);

#endif

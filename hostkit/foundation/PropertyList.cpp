/*
 * Converts between libplist's node trees and plain PlistValue trees. Reading goes from file to
 * bytes to a parsed tree, which convert copies recursively; writing builds a tree with toNode and
 * prints it as XML. Both recursions stop at the same depth limit. The public functions own the
 * root through a unique_ptr, so nodes seen by convert are borrowed and must not be freed there.
 */
#include "hostkit/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace hostkit {
namespace {

// Deeper nesting than this is treated as malformed rather than risking the stack.
constexpr int kMaxDepth = 256;

// plist_t is a void pointer, so unique_ptr<void> needs this deleter to release a whole tree from
// its root.
struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Copies one node and what lies below it into `out`, which must be freshly constructed because
// entries and items are appended. The root has depth 0, so depth 256 is still accepted and 257
// fails. A failure anywhere fails the whole read and can leave `out` partly filled.
bool convert(plist_t node, PlistValue& out, int depth, std::string* error) {
  if (depth > kMaxDepth) {
    setError(error, "property list nested too deeply");
    return false;
  }
  switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
      out.type = PlistValue::Type::Dictionary;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      while (it) {
        char* key = nullptr;
        plist_t value = nullptr;
        // The key is allocated for the caller and freed on each path below; the value still
        // belongs to the tree. A null value marks the end.
        plist_dict_next_item(node, it, &key, &value);
        if (!value) {
          free(key);
          break;
        }
        PlistValue child;
        bool ok = convert(value, child, depth + 1, error);
        if (ok) out.entries.emplace_back(key ? key : "", std::move(child));
        free(key);
        if (!ok) {
          // The iterator is a separate allocation, so this early return has to free it as well.
          free(it);
          return false;
        }
      }
      free(it);
      return true;
    }
    case PLIST_ARRAY: {
      out.type = PlistValue::Type::Array;
      uint32_t count = plist_array_get_size(node);
      out.items.reserve(count);
      for (uint32_t i = 0; i < count; ++i) {
        PlistValue child;
        if (!convert(plist_array_get_item(node, i), child, depth + 1, error)) return false;
        out.items.push_back(std::move(child));
      }
      return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      out.type = PlistValue::Type::String;
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      // The text pointer belongs to the node, so the characters are copied out before the tree is
      // freed.
      out.text = text ? std::string(text, length) : "";
      return true;
    }
    case PLIST_UINT:
    case PLIST_UID: {
      out.type = PlistValue::Type::Integer;
      uint64_t value = 0;
      // Each of the two kinds has its own getter. Both end up as Integer, so a UID written back
      // becomes a plain integer.
      if (plist_get_node_type(node) == PLIST_UID) {
        plist_get_uid_val(node, &value);
      } else {
        plist_get_uint_val(node, &value);
      }
      // Negative integers are kept in two's complement by the reader.
      out.integer = static_cast<int64_t>(value);
      return true;
    }
    case PLIST_REAL:
      out.type = PlistValue::Type::Real;
      plist_get_real_val(node, &out.real);
      return true;
    case PLIST_BOOLEAN: {
      out.type = PlistValue::Type::Boolean;
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      out.boolean = value != 0;
      return true;
    }
    case PLIST_DATA: {
      out.type = PlistValue::Type::Data;
      char* bytes = nullptr;
      uint64_t length = 0;
      // The getter hands over an allocated copy of the bytes, which is freed once they are in the
      // vector.
      plist_get_data_val(node, &bytes, &length);
      if (bytes) out.data.assign(bytes, bytes + length);
      free(bytes);
      return true;
    }
    case PLIST_DATE: {
      out.type = PlistValue::Type::Date;
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      // 10 seconds and 500000 microseconds become 10.5.
      out.real = sec + usec / 1e6;
      return true;
    }
    default:
      setError(error, "unknown property-list node");
      return false;
  }
}

// Builds a node tree that the caller must free, or returns null when the value is nested too
// deeply. No partial tree is handed back.
plist_t toNode(const PlistValue& value, int depth) {
  if (depth > kMaxDepth) return nullptr;
  switch (value.type) {
    case PlistValue::Type::Dictionary: {
      plist_t node = plist_new_dict();
      for (const auto& [key, child] : value.entries) {
        plist_t item = toNode(child, depth + 1);
        if (!item) {
          // Freeing the container also frees the children attached so far; the failed child has
          // already cleaned up after itself.
          plist_free(node);
          return nullptr;
        }
        // The container takes ownership of the item, so it must not be freed separately.
        plist_dict_set_item(node, key.c_str(), item);
      }
      return node;
    }
    case PlistValue::Type::Array: {
      plist_t node = plist_new_array();
      for (const PlistValue& child : value.items) {
        plist_t item = toNode(child, depth + 1);
        if (!item) {
          plist_free(node);
          return nullptr;
        }
        plist_array_append_item(node, item);
      }
      return node;
    }
    case PlistValue::Type::String: return plist_new_string(value.text.c_str());
    // Negative integers travel in two's complement, as the reader takes them.
    case PlistValue::Type::Integer: return plist_new_uint(static_cast<uint64_t>(value.integer));
    case PlistValue::Type::Real: return plist_new_real(value.real);
    case PlistValue::Type::Boolean: return plist_new_bool(value.boolean);
    case PlistValue::Type::Data:
      return plist_new_data(reinterpret_cast<const char*>(value.data.data()), value.data.size());
    case PlistValue::Type::Date: {
      // Rounding down keeps the microseconds from being negative: -1.25 splits into -2 seconds and
      // 750000 microseconds.
      double whole = std::floor(value.real);
      return plist_new_date(static_cast<int32_t>(whole), static_cast<int32_t>((value.real - whole) * 1e6));
    }
  }
  return nullptr;
}

}  // namespace

bool writePropertyListXml(const PlistValue& value, std::string& out) {
  plist_t root = toNode(value, 0);
  if (!root) return false;
  std::unique_ptr<void, PlistFree> owner(root);
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  // On failure `out` keeps its earlier contents, since it is assigned only after the XML exists.
  if (!xml) return false;
  out.assign(xml, length);
  plist_to_xml_free(xml);
  return true;
}

bool readPropertyList(const void* bytes, size_t size, PlistValue& out, std::string* error) {
  // Cleared first, so that old contents neither survive a failed parse nor mix with the entries
  // convert appends.
  out = PlistValue();
  if (!bytes || size == 0) {
    setError(error, "empty property list");
    return false;
  }
  // The parser takes a 32-bit length; without this check a size of 2^32 + 10 would be cut to 10 by
  // the casts below.
  if (size > std::numeric_limits<uint32_t>::max()) {
    setError(error, "property list too large");
    return false;
  }
  plist_t root = nullptr;
  plist_from_memory(static_cast<const char*>(bytes), static_cast<uint32_t>(size), &root);
  if (!root) {
    setError(error, "not a property list");
    return false;
  }
  std::unique_ptr<void, PlistFree> owner(root);
  if (plist_is_binary(static_cast<const char*>(bytes), static_cast<uint32_t>(size))) {
    // Binary strings and keys may hold zero bytes, which the library's getters
    // refuse by aborting; its XML form ends each text at its first zero byte.
    char* xml = nullptr;
    uint32_t xmlLength = 0;
    plist_to_xml(root, &xml, &xmlLength);
    // The binary tree can go now, as the XML is a buffer of its own. Clearing root afterwards lets
    // the test below notice a failed second parse instead of finding a dangling pointer.
    owner.reset();
    root = nullptr;
    if (xml) plist_from_xml(xml, xmlLength, &root);
    plist_to_xml_free(xml);
    if (!root) {
      setError(error, "not a property list");
      return false;
    }
    // The reparsed tree needs an owner too; it lives until convert has copied everything.
    owner.reset(root);
  }
  return convert(root, out, 0, error);
}

bool readPropertyListFile(const std::string& path, PlistValue& out, std::string* error) {
  std::error_code ignored;
  std::ifstream in;
  // A folder opens as a stream on Linux and throws on the first read.
  if (std::filesystem::is_regular_file(path, ignored)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    // Matches readPropertyList, which also resets the value before it reports a failure.
    out = PlistValue();
    setError(error, "cannot open " + path);
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration. An empty file
  // gives zero bytes and is refused by readPropertyList.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return readPropertyList(bytes.data(), bytes.size(), out, error);
}

}  // namespace hostkit

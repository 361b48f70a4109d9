#ifndef HOSTKIT_FOUNDATION_PROPERTYLIST_H
#define HOSTKIT_FOUNDATION_PROPERTYLIST_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hostkit {

// One property-list node as plain values; dictionaries keep their file order.
struct PlistValue {
  enum class Type { Dictionary, Array, String, Integer, Real, Boolean, Data, Date };

  Type type = Type::String;
  std::string text;                                        // String
  int64_t integer = 0;                                     // Integer
  double real = 0;                                         // Real; Date: seconds since 2001-01-01
  bool boolean = false;                                    // Boolean
  std::vector<uint8_t> data;                               // Data
  std::vector<std::pair<std::string, PlistValue>> entries; // Dictionary
  std::vector<PlistValue> items;                           // Array
};

// Reads an XML or binary property list. Returns false (with a reason) for
// anything that is not a well-formed list.
bool readPropertyList(const void* bytes, size_t size, PlistValue& out, std::string* error = nullptr);
bool readPropertyListFile(const std::string& path, PlistValue& out, std::string* error = nullptr);
// The value as an XML property list; false when it cannot be written as one.
bool writePropertyListXml(const PlistValue& value, std::string& out);

}  // namespace hostkit

#endif

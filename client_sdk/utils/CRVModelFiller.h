#ifndef CLIENT_SDK_UTILS_CRVMODELFILLER_H
#define CLIENT_SDK_UTILS_CRVMODELFILLER_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_sdk/utils/CRVJson.h"

// One declared field of a model: its name as declared (a leading
// underscore is dropped for the key; "ID" reads "id"), its type code and how
// a value is stored into it.
struct CRVField {
  std::string name;
  std::string typeCode;  // "i", "q", "B", "f", "@\"NSString\"", ...
  std::function<void(const CRVDict& value)> assign;
};

// The default a field of the type takes when the dictionary has no value:
// 0 for numbers, false, empty text, list or dictionary; none for others.
std::optional<CRVDict> valueNormalWithType(const std::string& typeCode);

// The dictionary key a field reads.
std::string crvFieldKey(const std::string& fieldName);

// Fills the fields (the class's own first, then its ancestors') from the
// dictionary (null or not an object: every field takes its default).
void crvSetValues(const std::vector<CRVField>& fields, const CRVDict* dictionary);

// Field stores: numbers and texts holding numbers convert to the field's
// type (saturating at its range); a value of another kind leaves the field.
CRVField crvIntegerField(const std::string& name, const std::string& typeCode, std::int64_t& field, std::int64_t min,
                         std::int64_t max);
CRVField crvInt32Field(const std::string& name, std::int32_t& field);
CRVField crvInt64Field(const std::string& name, std::int64_t& field);
CRVField crvBoolField(const std::string& name, bool& field);
CRVField crvDoubleField(const std::string& name, double& field);
// A text field takes a text, or the text form of a number or boolean.
CRVField crvTextField(const std::string& name, std::string& field);
// Dictionary and list fields take only a value of their kind.
CRVField crvDictField(const std::string& name, CRVDict& field);
CRVField crvListField(const std::string& name, CRVDict& field);

#endif

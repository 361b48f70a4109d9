#ifndef CLIENT_SDK_UTILS_CRVJSON_H
#define CLIENT_SDK_UTILS_CRVJSON_H

#include <string>

#include <nlohmann/json.hpp>

// The framework's dictionaries: JSON objects that keep their keys in the
// order they were put in (the order a dictionary enumerates them).
using CRVDict = nlohmann::ordered_json;

// The text form of a value: a text as it is, a whole number in decimal, any
// other value as compact JSON; "" for null.
std::string crvTextOf(const CRVDict& value);
// A member's text form; "" when the map has no such member.
std::string crvText(const CRVDict& map, const std::string& key);
// A member read as an integer (a number, or a text holding one); 0 otherwise.
long long crvInteger(const CRVDict& map, const std::string& key);
// The member when the map has it and it is not null.
const CRVDict* crvMember(const CRVDict& map, const std::string& key);
// Compact JSON text; invalid UTF-8 is replaced, never thrown.
std::string crvJsonText(const CRVDict& value);

#endif

#ifndef PLATFORM_SDK_UTILS_QLJSON_H
#define PLATFORM_SDK_UTILS_QLJSON_H

#include <nlohmann/json.hpp>

// The SDK's dictionaries (requests, replies, records) keep their keys in the
// order they were set, as the wire formats are built in that order.
using QLDict = nlohmann::ordered_json;

#endif

/*
 * Reads a property list file and rebuilds it as engine objects: containers stay containers, while
 * strings, numbers and booleans all become strings. convert and fillDictionary call each other to
 * walk nested values, and the reference each object is created with is dropped once its container
 * holds it. An unreadable file, or a root that is not a dictionary, yields an empty dictionary
 * rather than null.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"
#include "hostkit/foundation/PropertyList.h"

namespace crane2d {
namespace {

using hostkit::PlistValue;
using Dictionary = CCMutableDictionary<std::string, CCObject*>;

// The shortest decimal text that reads back as the same double.
std::string realText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[40];
  // 17 significant digits are enough for a double to read back exactly; trying 15 first gives
  // "0.1" instead of "0.10000000000000001".
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

CCObject* convert(const PlistValue& value);

void fillDictionary(const PlistValue& value, Dictionary* dictionary) {
  for (const auto& entry : value.entries) {
    CCObject* object = convert(entry.second);
    if (!object) continue;
    // A repeated key keeps its first value; the unused object was never shared.
    if (dictionary->setObject(object, entry.first)) {
      object->release();
    } else {
      delete object;
    }
  }
}

// A new object (count 1), or null for values that have no engine form.
CCObject* convert(const PlistValue& value) {
  switch (value.type) {
    case PlistValue::Type::Dictionary: {
      Dictionary* dictionary = new Dictionary();
      fillDictionary(value, dictionary);
      return dictionary;
    }
    case PlistValue::Type::Array: {
      CCMutableArray<CCObject*>* array = new CCMutableArray<CCObject*>();
      for (const PlistValue& item : value.items) {
        CCObject* object = convert(item);
        // Items without an engine form are left out, so later items move up and indexes can differ
        // from those in the file.
        if (!object) continue;
        array->addObject(object);
        object->release();
      }
      return array;
    }
    case PlistValue::Type::String:
      return new CCString(value.text);
    case PlistValue::Type::Integer:
      return new CCString(std::to_string(value.integer));
    case PlistValue::Type::Real:
      return new CCString(realText(value.real));
    case PlistValue::Type::Boolean:
      return new CCString(value.boolean ? "1" : "0");
    default:
      return nullptr;
  }
}

}  // namespace

// Nothing is autoreleased on this path; the caller owns the result and must release it.
CCMutableDictionary<std::string, CCObject*>* CCFileUtils::dictionaryWithContentsOfFileThreadSafe(const char* path) {
  Dictionary* dictionary = new Dictionary();
  PlistValue root;
  if (path && hostkit::readPropertyListFile(path, root) && root.type == PlistValue::Type::Dictionary) {
    fillDictionary(root, dictionary);
  }
  return dictionary;
}

CCMutableDictionary<std::string, CCObject*>* CCFileUtils::dictionaryWithContentsOfFile(const char* path) {
  Dictionary* dictionary = dictionaryWithContentsOfFileThreadSafe(path);
  // Hands that one reference to the autorelease pool, so a caller that keeps the dictionary must
  // retain it.
  dictionary->autorelease();
  return dictionary;
}

}  // namespace crane2d

#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUASCRIPTHELPERS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUASCRIPTHELPERS_H

// Script-side functions and constants with no engine function of their own
// name, bound beside the engine's.
#include <string>

#include "crane2d/ccTypes.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/cocoa/CCString.h"

namespace luabinding {

// The scripts' orientation names; the engine calls them CCDeviceOrientation*.
enum {
  kCCDeviceOrientationPortrait = 0,
  kCCDeviceOrientationPortraitUpsideDown = 1,
  kCCDeviceOrientationLandscapeLeft = 2,
  kCCDeviceOrientationLandscapeRight = 3,
};

// A byte colour, whatever the name suggests.
crane2d::ccColor4B ccc4f(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
bool ccc4FEqual(const crane2d::ccColor4F& a, const crane2d::ccColor4F& b);
// Writes the text as it is: it is never read as a format.
void CCLuaLog(const char* text);

// CCString's text read as numbers, the C library's way.
int CCString_toInt(crane2d::CCString* self);
unsigned int CCString_toUInt(crane2d::CCString* self);
float CCString_toFloat(crane2d::CCString* self);
bool CCString_isEmpty(crane2d::CCString* self);

// The scripts' copy of an array: nil for nil.
crane2d::CCArray* CCArray_arrayWithArray(crane2d::CCArray* other);

// The dictionary walk of the scripts: the value at the cursor and its key.
using CCStringObjectDictionary = crane2d::CCMutableDictionary<std::string, crane2d::CCObject*>;
crane2d::CCObject* CCDictionary_next(CCStringObjectDictionary* self, std::string& key);

}  // namespace luabinding

#endif

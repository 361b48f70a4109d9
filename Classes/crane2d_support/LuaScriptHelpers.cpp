/*
 * Small free functions that give the script bindings colour, logging, string and dictionary
 * operations.
 */
#include "Classes/crane2d_support/LuaScriptHelpers.h"

#include <cstdlib>

#include "crane2d/platform/CCCommon.h"

namespace luabinding {

// Takes bytes from 0 to 255 and returns a byte colour, despite the f in its name.
crane2d::ccColor4B ccc4f(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  return crane2d::ccc4(r, g, b, a);
}

bool ccc4FEqual(const crane2d::ccColor4F& a, const crane2d::ccColor4F& b) {
  // Exact comparison with no tolerance, so a NaN component makes even identical colours unequal.
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void CCLuaLog(const char* text) {
  // The text goes in as an argument, so a percent sign in it is printed as it stands.
  if (text != nullptr) crane2d::CCLog("%s", text);
}

int CCString_toInt(crane2d::CCString* self) { return std::atoi(self->c_str()); }

unsigned int CCString_toUInt(crane2d::CCString* self) {
  // Parsed as signed first, so "-1" becomes the largest unsigned value.
  return static_cast<unsigned int>(std::atoi(self->c_str()));
}

float CCString_toFloat(crane2d::CCString* self) {
  return static_cast<float>(std::atof(self->c_str()));
}

bool CCString_isEmpty(crane2d::CCString* self) { return self->getString().empty(); }

crane2d::CCObject* CCDictionary_next(CCStringObjectDictionary* self, std::string& key) {
  return self->next(&key);
}

}  // namespace luabinding

/*
 * Small free functions that give scripts colour, logging, string, array and dictionary operations,
 * mostly by forwarding to the engine with null or range handling added.
 */
#include "Classes/crane2d_support/binding_helpers/LuaScriptHelpers.h"

#include <cstdlib>
#include <limits>

#include "crane2d/platform/CCCommon.h"

namespace luabinding {

crane2d::ccColor4B ccc4f(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  return crane2d::ccc4(r, g, b, a);
}

bool ccc4FEqual(const crane2d::ccColor4F& a, const crane2d::ccColor4F& b) {
  // Components are compared exactly, without tolerance, and a NaN component makes the colours
  // unequal.
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void CCLuaLog(const char* text) {
  if (text != nullptr) crane2d::CCLog("%s", text);
}

// atoi's reading, without its undefined result for out-of-range text.
int CCString_toInt(crane2d::CCString* self) {
  // strtoll stops at the first non-digit, gives 0 without digits and saturates on overflow, so the
  // clamps below also cover longer text: "3000000000" gives 2147483647.
  const long long value = std::strtoll(self->c_str(), nullptr, 10);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

unsigned int CCString_toUInt(crane2d::CCString* self) {
  // Goes through the int reading, so "-1" wraps to the largest unsigned value and large text stops
  // at the int maximum.
  return static_cast<unsigned int>(CCString_toInt(self));
}

float CCString_toFloat(crane2d::CCString* self) {
  return static_cast<float>(std::atof(self->c_str()));
}

bool CCString_isEmpty(crane2d::CCString* self) { return self->getString().empty(); }

crane2d::CCArray* CCArray_arrayWithArray(crane2d::CCArray* other) {
  return other ? crane2d::CCArray::arrayWithArray(other) : nullptr;
}

crane2d::CCObject* CCDictionary_next(CCStringObjectDictionary* self, std::string& key) {
  return self->next(&key);
}

}  // namespace luabinding

#ifndef TESTS_SUPPORT_CLASSES_LUATESTBINDING_H
#define TESTS_SUPPORT_CLASSES_LUATESTBINDING_H

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

namespace testsupport {

// A hand-written stand-in for the generated bindings, as the module
// `testhost` with classes CCObject and TestNode: enough to push engine
// objects, hold handlers and framework ids, and destroy objects from scripts.
void registerTestBinding(lua_State* L);

}  // namespace testsupport

#endif

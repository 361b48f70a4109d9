#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUACLASSINDEX_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUACLASSINDEX_H

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// Gives every bound type's metatable a lean lookup for `object.name` and
// `object:name(...)`, the path every bound call takes. What a lookup finds
// stays as the run time defines it, in this order: a value the script
// stored on the object (its peer), then class by class from the object's
// own class up through its bases, that class's functions, then its field
// getters; nil when nothing matches. Stored values and functions are read
// at lookup time, so methods a script adds, replaces or removes on any class
// take effect at once; the getter tables, which only registration fills,
// are not probed again below the class where a name was found before.
// Lookups the lean path does not serve (on class tables, numeric keys, array
// fields) go to the run time's own lookup. Called once per state, after
// registration.
void tolua_Crane2d_installindex(lua_State* L);

#endif

#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_TOLUA_FIX_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_TOLUA_FIX_H

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

// Registry tables that map an engine object's Lua id back to the object and
// the class it was first pushed under, so a destroyed object's script
// references can be turned to null.
#define TOLUA_REFID_PTR_MAPPING "toluafix_refid_ptr_mapping"
#define TOLUA_REFID_TYPE_MAPPING "toluafix_refid_type_mapping"

void toluafix_prepare_ccobject_table(lua_State* L);

// Pushes an engine object; its Lua id is taken from uid on the first push.
// Pushes nil and returns -1 for a null object, a null id slot or a class
// name the bindings never registered.
int toluafix_pushusertype_ccobject(lua_State* L, unsigned int uid, unsigned int* p_refid,
                                   void* ptr, const char* type);

// Called when the object is destroyed: every Lua value made for it, in any
// cache, reads as null from then on. 0 when one was cleared, -1, -2 or -3
// when an entry was missing.
int toluafix_remove_ccobject_by_refid(lua_State* L, int refid);

// Script handlers: a registry reference to the function at lo (0 for none).
// Releasing an id that is not held (a second release) is refused and logged.
int toluafix_ref_function(lua_State* L, int lo, int def);
void toluafix_remove_function_by_refid(lua_State* L, int refid);

#endif

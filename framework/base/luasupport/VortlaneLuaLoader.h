#ifndef FRAMEWORK_BASE_LUASUPPORT_VORTLANELUALOADER_H
#define FRAMEWORK_BASE_LUASUPPORT_VORTLANELUALOADER_H

struct lua_State;

// The host's package loader: finds a module through the resource library
// (kind "script"), undoes the stored file's steps and returns the loaded
// chunk. Returns the module name as a miss when the loader is off or the file
// cannot be read; raises "error loading module ..." when the file cannot be
// deciphered, inflated or compiled.
int loader_Vortlane(lua_State* L);

#endif

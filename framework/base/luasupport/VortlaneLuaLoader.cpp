/*
 * Loads Lua modules from the app's stored files. loader_Vortlane takes a module name, loadModule
 * finds, reads, decodes and compiles it, and the outcome decides what Lua gets: the compiled
 * chunk, the name itself or a raised error. A chunk stays on the Lua stack where loadModule left
 * it, while failure text travels back in a string.
 */
#include "framework/base/luasupport/VortlaneLuaLoader.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <memory>
#include <string>

#include "crane2d/platform/CCFileUtils.h"
#include "framework/crypto/StoredFile.h"
#include "framework/head/AppInformation.h"

namespace {

enum class Outcome { Miss, Loaded, Failed };

// Everything that owns memory lives here, so nothing is skipped when Lua
// raises its error afterwards.
Outcome loadModule(lua_State* L, const std::string& name, std::string& failure) {
  AppInformation* info = AppInformation::getInstance();
  std::string path = info->getRealFileName(name, "script");

  unsigned long size = 0;
  std::unique_ptr<unsigned char[]> data(crane2d::CCFileUtils::getFileData(path.c_str(), "rb", &size));
  if (!data) {
    info->log(3, "can not get file data of %s", path.c_str());
    return Outcome::Miss;
  }

  std::string text, error;
  bool encrypted = info->getValue("enable_asset_encrypt") == "1";
  bool compressed = info->getValue("enable_asset_compress") == "1";
  std::string key = encrypted ? info->generate_key() : std::string();
  if (!decodeStoredFile(data.get(), size, encrypted, compressed, key, text, error)) {
    failure = "error loading module " + name + " from file " + path + " :\n\t" + error;
    return Outcome::Failed;
  }
  // Frees the stored bytes before compiling, as only the decoded text is needed from here.
  data.reset();

  if (luaL_loadbuffer(L, text.data(), text.size(), name.c_str()) != 0) {
    const char* message = lua_tostring(L, -1);
    // The message belongs to the Lua stack, so it is copied before the pop.
    failure = "error loading module " + name + " from file " + path + " :\n\t" + (message ? message : "");
    lua_pop(L, 1);
    return Outcome::Failed;
  }
  return Outcome::Loaded;
}

}  // namespace

int loader_Vortlane(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  if (!AppInformation::getInstance()->enable_custom_lua_loader) {
    lua_pushstring(L, name);
    return 1;
  }
  Outcome outcome;
  {
    // This string's scope ends before lua_error, which may jump out without running destructors;
    // by then Lua has its own copy of the text.
    std::string failure;
    outcome = loadModule(L, name, failure);
    if (outcome == Outcome::Failed) lua_pushlstring(L, failure.data(), failure.size());
  }
  if (outcome == Outcome::Failed) return lua_error(L);
  if (outcome == Outcome::Miss) lua_pushstring(L, name);
  return 1;
}

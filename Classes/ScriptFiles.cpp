// The application object's file functions for the scripts.
#include <memory>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/crypto/StoredFile.h"
#include "framework/head/AppInformation.h"

using namespace crane2d;

namespace {

// Whether a text that does not inflate is an error (scripts to run) or is
// answered as deciphered, or as copied (decryptFile).
enum class Inflation { Required, FallBackToDeciphered };

enum class StoredRead { Read, Unreadable, Undecodable };

// Reads a stored file and undoes its cipher and compression as the build's
// values say.
StoredRead readStoredFile(const std::string& path, Inflation inflation, std::string& text, std::string& error) {
  unsigned long size = 0;
  std::unique_ptr<unsigned char[]> data(CCFileUtils::getFileData(path.c_str(), "rb", &size));
  if (!data) return StoredRead::Unreadable;
  AppInformation* info = AppInformation::getInstance();
  const bool encrypted = info->getValue("enable_asset_encrypt") == "1";
  const bool compressed = info->getValue("enable_asset_compress") == "1";
  const std::string key = encrypted ? info->generate_key() : std::string();
  if (decodeStoredFile(data.get(), size, encrypted, compressed, key, text, error)) return StoredRead::Read;
  if (compressed && inflation == Inflation::FallBackToDeciphered &&
      decodeStoredFile(data.get(), size, encrypted, false, key, text, error)) {
    return StoredRead::Read;
  }
  return StoredRead::Undecodable;
}

}  // namespace

namespace crane2d {

std::string veskGetRealFileName(const std::string& name, const std::string& kind) {
  return AppInformation::getInstance()->getRealFileName(name, kind);
}

}  // namespace crane2d

void requireFile(const char* name, const char* kind) {
  CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
  if (engine == nullptr || name == nullptr) return;
  bool failed = false;
  lua_State* L = engine->getLuaState();
  {
    // The texts may live on the Lua stack that is about to be emptied.
    const std::string moduleName = name;
    const std::string moduleKind = kind ? kind : "";
    engine->cleanLuaStack();
    AppInformation* info = AppInformation::getInstance();
    const std::string path = info->getRealFileName(moduleName, moduleKind);
    std::string text, error;
    const std::string box = "requireFile file(" + moduleName + ") failed!";
    const StoredRead read = readStoredFile(path, Inflation::Required, text, error);
    if (read == StoredRead::Unreadable) {
      // A missing optional file is not the calling script's failure.
      info->log(3, "can not get file data of %s", path.c_str());
      return;
    }
    if (read == StoredRead::Undecodable) {
      CCMessageBox(box.c_str(), "Notification");
      lua_pushfstring(L, "error loading module %s from file %s :\n\t%s", moduleName.c_str(), path.c_str(),
                      error.c_str());
      failed = true;
    } else {
      // Text ends at its first zero byte, as a C string would.
      text.resize(std::string(text.c_str()).size());
      if (luaL_loadbuffer(L, text.data(), text.size(), moduleName.c_str()) != 0 ||
          lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
        CCMessageBox(box.c_str(), "Notification");
        lua_pushfstring(L, "error loading module %s from file %s :\n\t%s", lua_tostring(L, 1), path.c_str(),
                        lua_tostring(L, -1));
        failed = true;
      }
    }
  }
  // Raised once no native text is left to unwind.
  if (failed) lua_error(L);
}

std::string decryptFile(const char* path) {
  if (path == nullptr) return "";
  std::string text, error;
  if (readStoredFile(path, Inflation::FallBackToDeciphered, text, error) != StoredRead::Read) return "";
  return std::string(text.c_str());
}

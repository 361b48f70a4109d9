/*
 * Drives Lua's require through the host's loader, from a library row to a stored file to
 * deciphered and inflated source, and also hashes stored files. The fixture launches the service,
 * takes its key and registers the loader; a test then stores a packed file under a url from the
 * library and runs a chunk. A module the loader cannot find falls through to the standard loaders,
 * whereas a file it finds but cannot decode or compile raises an error.
 */
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <string>

#include "tests/framework/appservices/AppServicesFixture.h"
#include "framework/base/luasupport/VortlaneLuaLoader.h"
#include "framework/crypto/PlatformTool.h"

using testsupport::packStoredFile;
using testsupport::writeFile;
using testsupport::zlibWithLength;

namespace {

// A launched service (mode 3, library version 9) and a Lua state whose
// package.loaders has the host's loader at index 2.
class ScriptFilesTest : public testsupport::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    info()->setValue("packaged_bundle_version", "1");
    info()->setValue("packaged_app_version", "9");
    info()->setValue("enable_asset_encrypt", "1");
    info()->setValue("enable_asset_compress", "1");
    info()->setValue("disable_asset_alert", "true");
    writeBundleReslib("9", {
                               {"script", "game.main", "s/main", "2"},
                               {"script", "game.broken", "s/broken", "2"},
                               {"script", "game.syntax", "s/syntax", "2"},
                               {"script", "game.lying", "s/lying", "2"},
                               {"script", "game.unreadable", "s/none", "2"},
                               {"asset", "data.bin", "a/data.bin", "2"},
                           });
    ASSERT_EQ(info()->init(3), 0);
    // Test files are packed with the service's own key, which is what lets the loader decipher
    // them.
    key = info()->generate_key();

    L = luaL_newstate();
    luaL_openlibs(L);
    // Builds the call table.insert(package.loaders, 2, loader_Vortlane) on the Lua stack. Index 1
    // is Lua's preload searcher, so the host's loader is asked before the standard file searchers.
    lua_getglobal(L, "table");
    lua_getfield(L, -1, "insert");
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    // Takes the package table out from under loaders, so that insert is followed directly by its
    // three arguments.
    lua_remove(L, -2);
    lua_pushinteger(L, 2);
    lua_pushcfunction(L, loader_Vortlane);
    lua_call(L, 3, 0);
    // lua_call consumed the function and its arguments; this removes the table library left below
    // them.
    lua_pop(L, 1);
  }
  void TearDown() override {
    lua_close(L);
    AppServicesTest::TearDown();
  }

  // The library rows carry the number 2, so their urls resolve to the release folder of the
  // bundle.
  void store(const std::string& url, const std::string& bytes) { writeFile(bundlePath() + "/release/" + url, bytes); }

  // Runs the chunk; "" on success, else the error text.
  std::string run(const std::string& chunk) {
    // On success the chunk's results would stay on the stack, so the chunks passed in here return
    // none.
    if (luaL_dostring(L, chunk.c_str()) == 0) return "";
    // lua_tostring gives null for an error value that is neither string nor number. The text is
    // copied before the pop, after which Lua may collect it.
    std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    return error;
  }

  std::string global(const char* name) {
    lua_getglobal(L, name);
    // "<nil>" also stands for values that have no text form, such as tables.
    std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "<nil>";
    lua_pop(L, 1);
    return value;
  }

  lua_State* L = nullptr;
  std::string key;
};

TEST_F(ScriptFilesTest, RequireFindsDeciphersAndInflatesAModule) {
  // require passes the module name to the chunk, which picks it up through "...".
  store("s/main", packStoredFile("loaded_as = ...\nreturn 'main module'", true, true, key));
  EXPECT_EQ(run("result = require 'game.main'"), "");
  EXPECT_EQ(global("result"), "main module");
  EXPECT_EQ(global("loaded_as"), "game.main");
}

TEST_F(ScriptFilesTest, EachStepFollowsItsSwitch) {
  const std::string source = "answer = 'plain'";
  struct {
    const char* encrypt;
    const char* compress;
    bool packEncrypt;
    bool packCompress;
  } cases[] = {{"0", "0", false, false}, {"1", "0", true, false}, {"0", "1", false, true}, {"1", "1", true, true}};
  // The two switches and the way the file is packed change together, so a step that ran when
  // switched off, or was left out when on, would spoil the source.
  for (auto& c : cases) {
    info()->setValue("enable_asset_encrypt", c.encrypt);
    info()->setValue("enable_asset_compress", c.compress);
    store("s/main", packStoredFile(source, c.packEncrypt, c.packCompress, key));
    // require returns a cached module without reading the file again, so the entry has to go.
    // Clearing answer keeps a value from the previous case from passing.
    run("package.loaded['game.main'] = nil; answer = nil");
    EXPECT_EQ(run("require 'game.main'"), "") << c.encrypt << c.compress;
    EXPECT_EQ(global("answer"), "plain") << c.encrypt << c.compress;
  }
}

TEST_F(ScriptFilesTest, UndecodableFilesRaiseInsteadOfLoadingEmpty) {
  store("s/broken", packStoredFile("x = 1", true, true, std::string(32, 'W')));  // another key
  // The packed data states a length of 3 while the source has 14 characters. It is already
  // compressed, so packStoredFile is told just to encipher it.
  store("s/lying", packStoredFile(zlibWithLength("defined = true", 3), true, false, key));
  for (const char* module : {"game.broken", "game.lying"}) {
    std::string error = run(std::string("require '") + module + "'");
    EXPECT_NE(error.find(std::string("error loading module ") + module + " from file " + bundlePath()),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
    // A failed load must not leave the module marked as loaded, or a later require would succeed
    // without running it.
    EXPECT_EQ(run(std::string("assert(package.loaded['") + module + "'] == nil)"), "") << module;
  }
  EXPECT_EQ(global("defined"), "<nil>");
}

TEST_F(ScriptFilesTest, SyntaxErrorsNameTheModuleAndFile) {
  store("s/syntax", packStoredFile("this is not lua", true, true, key));
  std::string error = run("require 'game.syntax'");
  // The message has to start with this text, hence rfind at position 0.
  EXPECT_EQ(error.rfind("error loading module game.syntax from file " + bundlePath() + "/release/s/syntax :\n\t", 0), 0u)
      << error;
  // Lua shows a chunk name in this form when the source was loaded from memory under the module's
  // name.
  EXPECT_NE(error.find("[string \"game.syntax\"]"), std::string::npos) << error;
}

TEST_F(ScriptFilesTest, MissesFallThroughToTheStandardLoaders) {
  // When no loader succeeds, require joins their answers into one error, which is why this
  // loader's reply can be found in it.
  std::string error = run("require 'game.absent'");
  EXPECT_NE(error.find("module 'game.absent' not found"), std::string::npos) << error;
  EXPECT_NE(error.find("game.absent\n\tno file"), std::string::npos) << error;  // this loader's answer

  error = run("require 'game.unreadable'");  // in the library, but no file
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
  info()->setEnableLogFastFlush(true);
  EXPECT_NE(debugLog().find("[WARNING]can not get file data of " + bundlePath() + "/release/s/none"), std::string::npos);

  // With the loader switched off, a well-packed file is of no use, since the standard loaders do
  // not consult the library.
  info()->enable_custom_lua_loader = false;
  store("s/main", packStoredFile("return 1", true, true, key));
  error = run("require 'game.main'");
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
}

TEST_F(ScriptFilesTest, Md5OfStoredAndDecipheredBytes) {
  // The explicit length of 27 keeps the zero byte and what follows; built from the literal alone,
  // the string would end after "head".
  std::string plain = std::string("head\0tail after a zero byte", 27);
  std::string stored = packStoredFile(plain, true, false, key);
  store("a/data.bin", stored);
  // md5filecoded hashes the bytes as they lie on disk, so no key is involved.
  EXPECT_EQ(PlatformTool::md5filecoded("data.bin", "asset"), PlatformTool::md5sum(stored));
  // The deciphered text up to its first zero byte, as update servers hash it.
  EXPECT_EQ(PlatformTool::md5file("data.bin", "asset"), PlatformTool::md5sum(std::string("head")));

  store("a/data.bin", "not enciphered");
  // A file that does not decipher gives an empty string, the same answer as a missing file below,
  // so callers cannot tell the two apart.
  EXPECT_EQ(PlatformTool::md5file("data.bin", "asset"), "");
  EXPECT_EQ(PlatformTool::md5filecoded("missing.bin", "asset"), "");
  EXPECT_EQ(PlatformTool::md5file("missing.bin", "asset"), "");
}

}  // namespace

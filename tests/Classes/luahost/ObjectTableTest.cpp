// The object table: Lua ids recorded on first push, removed on destruction.
#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "crane2d/cocoa/CCObject.h"
#include "tests/support/Classes/LuaHostFixture.h"
#include "tests/support/crane2d/PoolDrain.h"

using testsupport::LuaHostTest;

namespace {

using crane2d::CCObject;

class ObjectTableTest : public LuaHostTest {
 protected:
  // The registry entry of a table under a Lua id, as text ("" when absent).
  std::string entry(const char* table, unsigned int id) {
    lua_getfield(L(), LUA_REGISTRYINDEX, table);
    lua_rawgeti(L(), -1, static_cast<int>(id));
    std::string result = lua_isnil(L(), -1) ? "" : luaL_typename(L(), -1);
    if (lua_isstring(L(), -1)) result = lua_tostring(L(), -1);
    lua_pop(L(), 2);
    return result;
  }
};

TEST_F(ObjectTableTest, FirstPushRecordsIdAndClassLaterPushesReuseTheDatum) {
  CCObject* object = new CCObject();
  object->autorelease();
  EXPECT_EQ(engine().pushCCObjectToLuaStack(object, "TestNode"), 1);
  EXPECT_EQ(object->m_nLuaID, object->m_uID);
  EXPECT_EQ(engine().pushCCObjectToLuaStack(object, "CCObject"), 2);
  EXPECT_TRUE(lua_rawequal(L(), 1, 2));
  EXPECT_EQ(entry(TOLUA_REFID_PTR_MAPPING, object->m_uID), "userdata");
  EXPECT_EQ(entry(TOLUA_REFID_TYPE_MAPPING, object->m_uID), "TestNode");
  engine().cleanLuaStack();
}

TEST_F(ObjectTableTest, DestroyClearsDatumAndBothEntriesOnce) {
  CCObject* object = new CCObject();
  object->autorelease();
  engine().pushCCObjectToLuaStack(object, "CCObject");
  lua_setglobal(L(), "held");
  const unsigned int id = object->m_uID;
  testsupport::drainPool();  // destroys the object: its destructor asks the host to forget it

  EXPECT_EQ(entry(TOLUA_REFID_PTR_MAPPING, id), "");
  EXPECT_EQ(entry(TOLUA_REFID_TYPE_MAPPING, id), "");
  lua_getglobal(L(), "held");
  EXPECT_EQ(*static_cast<void**>(lua_touserdata(L(), -1)), nullptr);
  lua_pop(L(), 1);
  EXPECT_EQ(engine().removeCCObjectByID(static_cast<int>(id)), -2);
  EXPECT_EQ(engine().removeCCObjectByID(0), -1);
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ObjectTableTest, ObjectNeverPushedLeavesTheScriptsAlone) {
  CCObject* object = new CCObject();
  object->autorelease();
  testsupport::drainPool();
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ObjectTableTest, NullObjectOrUnknownClassPushesNilWithoutRecording) {
  EXPECT_EQ(engine().pushCCObjectToLuaStack(nullptr, "CCObject"), 1);
  EXPECT_TRUE(lua_isnil(L(), -1));
  CCObject* object = new CCObject();
  object->autorelease();
  EXPECT_EQ(engine().pushCCObjectToLuaStack(object, "NoSuchClass"), 2);
  EXPECT_TRUE(lua_isnil(L(), -1));
  EXPECT_EQ(object->m_nLuaID, 0u);
  unsigned int luaId = 0;
  EXPECT_EQ(toluafix_pushusertype_ccobject(L(), 5, nullptr, object, "CCObject"), -1);
  EXPECT_EQ(toluafix_pushusertype_ccobject(L(), 5, &luaId, object, nullptr), -1);
  EXPECT_EQ(lua_gettop(L()), 4);
  engine().cleanLuaStack();
}

TEST_F(ObjectTableTest, MissingEntriesGiveNegativeCodesAndKeepTheStack) {
  CCObject* object = new CCObject();
  object->autorelease();
  engine().pushCCObjectToLuaStack(object, "CCObject");
  lua_pop(L(), 1);
  const int id = static_cast<int>(object->m_nLuaID);

  // No class name recorded: -1; the address entry is gone after the attempt.
  lua_getfield(L(), LUA_REGISTRYINDEX, TOLUA_REFID_TYPE_MAPPING);
  lua_pushnil(L());
  lua_rawseti(L(), -2, id);
  lua_pop(L(), 1);
  EXPECT_EQ(toluafix_remove_ccobject_by_refid(L(), id), -1);
  EXPECT_EQ(toluafix_remove_ccobject_by_refid(L(), id), -2);

  // Recorded, but the cached user datum was already collected: -3.
  object->m_nLuaID = 0;
  engine().pushCCObjectToLuaStack(object, "CCObject");
  lua_pop(L(), 1);
  lua_gc(L(), LUA_GCCOLLECT, 0);
  EXPECT_EQ(toluafix_remove_ccobject_by_refid(L(), id), -3);
  object->m_nLuaID = 0;
  EXPECT_EQ(lua_gettop(L()), 0);

  // Recorded, but the cached user datum already holds no object: -1 and a
  // line; the datum is dropped all the same, so the address's next push
  // gets a datum of its own rather than a null one.
  engine().pushCCObjectToLuaStack(object, "CCObject");
  *static_cast<void**>(lua_touserdata(L(), -1)) = nullptr;
  lua_pop(L(), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(toluafix_remove_ccobject_by_refid(L(), id), -1);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(
      printed.rfind("[LUA ERROR] remove CCObject with NULL userdata, refid: " + std::to_string(id) + ", ptr: ", 0), 0u)
      << printed;
  EXPECT_NE(printed.find(", type: CCObject\n"), std::string::npos) << printed;
  EXPECT_EQ(lua_gettop(L()), 0);
  object->m_nLuaID = 0;
  engine().pushCCObjectToLuaStack(object, "CCObject");
  EXPECT_EQ(*static_cast<void**>(lua_touserdata(L(), -1)), object);
  lua_pop(L(), 1);
  EXPECT_EQ(toluafix_remove_ccobject_by_refid(L(), id), 0);
  object->m_nLuaID = 0;
}

TEST_F(ObjectTableTest, ObjectArgumentReachesTheHandlerTyped) {
  run("function seen(o) return o:retainCount() + 10 end");
  lua_getglobal(L(), "seen");
  const int handler = toluafix_ref_function(L(), -1, 0);
  lua_pop(L(), 1);
  CCObject* object = new CCObject();
  object->autorelease();
  EXPECT_EQ(engine().executeFunctionWithCCObject(handler, object, "TestNode"), 11);
  EXPECT_EQ(engine().executeFunctionWithCCObject(handler, nullptr, "TestNode"), 0);
  ASSERT_EQ(reports().size(), 1u);  // nil has no retainCount
  engine().removeLuaHandler(handler);
  EXPECT_EQ(lua_gettop(L()), 0);
}

}  // namespace

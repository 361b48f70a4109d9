// The script-error report: alert, the scripts' own logger, or a form POST.
#include <string>

#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "Classes/crane2d_support/lua_host/LuaErrorText.h"
#include "crane2d/platform/CCCommon.h"
#include "framework/head/AppInformation.h"
#include "framework/network/CommunicationManager.h"
#include "framework/network/PostCommunicationTask.h"

namespace crane2d {

namespace {

void postReport(const char* operation, const char* message) {
  AppInformation* info = AppInformation::getInstance();
  // The address of the build settings, as given.
  PostCommunicationTask* task = new PostCommunicationTask(info->error_submit_url.c_str());
  task->addField("function_name", operation);
  task->addField("error_message", message);
  task->addField("app_platform", info->app_platform.c_str());
  task->addField("version", info->currentVersion.c_str());
  task->addField("pid", info->getValue("pid").c_str());
  task->addField("uid", info->getValue("uid").c_str());
  task->addField("section_id", info->getValue("section_id").c_str());
  task->setAutoRemove(true);
  CommunicationManager::instance()->addTask(task);
}

}  // namespace

void CCLuaEngine::log_lua_error_message(const char* operation, int line, const char* message) {
  if (operation == nullptr) operation = "";
  if (message == nullptr) message = "";
  AppInformation* info = AppInformation::getInstance();
  if (info->enable_lua_error_alert) CCMessageBox(message, operation);
  if (info->catch_lua_error_in_c) {
    postReport(operation, message);
    return;
  }
  lua_getglobal(m_state, "VLLogLuaError");
  if (!lua_isfunction(m_state, -1)) {
    lua_pop(m_state, 1);
    return;
  }
  lua_pushstring(m_state, operation);
  lua_pushinteger(m_state, line);
  lua_pushstring(m_state, message);
  // The scripts' logger runs protected: its own error must not escape the
  // operation that is reporting, nor be reported again.
  if (lua_pcall(m_state, 3, 0, 0) != 0) {
    CCLog("[LUA ERROR] VLLogLuaError failed: %s", luaValueToText(m_state, -1).c_str());
    lua_pop(m_state, 1);
  }
}

}  // namespace crane2d

/*
 * Adapts service calls to what scripts can pass: text arrives as std::string references, fixed
 * arguments are filled in, and small structs are built by value. Where ownership matters, the Lua
 * state is passed too, so that the script's hold on a task or logger can be settled along with the
 * native call.
 */
#include "Classes/crane2d_support/binding_helpers/LuaServiceBindings.h"

#include "Classes/crane2d_support/binding_frame/LuaBindingFrame.h"
#include "Classes/crane2d_support/binding_frame/LuaScriptDelete.h"
#include "crane2d/platform/CCCommon.h"

namespace luabinding {

void CommunicationManager_addTask(CommunicationManager* self, lua_State* L, CommunicationTask* task) {
  if (task == nullptr) return;
  // Stack index 2 is the task, as self is at 1. Lua's hold is dropped before the queue receives
  // the task, so the two do not own it at once.
  tolua_Crane2d_forget(L, 2);
  self->addTask(task);
}

void PostCommunicationTask_addField(PostCommunicationTask* self, std::string& name, std::string& value) {
  self->addField(name.c_str(), value.c_str());
}

void VLLogger_delete(VLLogger* self, lua_State* L) {
  // The service is asked at the time of the call whether it keeps this logger, and the answer
  // decides the refusal.
  deleteForScript(self, L, AppInformation::getInstance()->keepsFileLogger(self),
                  "delete refused: the application-information service keeps this logger");
}

void VLLogger_emit(VLLogger* self, int level, std::string& text) { self->emit(level, text.c_str()); }
// The numbers 1 to 4 in these four wrappers match VL_LOG_DEBUG to VL_LOG_ERROR and must change
// together with them.
void VLLogger_debug(VLLogger* self, std::string& text) { self->emit(1, text.c_str()); }
void VLLogger_info(VLLogger* self, std::string& text) { self->emit(2, text.c_str()); }
void VLLogger_warning(VLLogger* self, std::string& text) { self->emit(3, text.c_str()); }
void VLLogger_error(VLLogger* self, std::string& text) { self->emit(4, text.c_str()); }

int VLSocketClient_sendData(VLSocketClient* self, std::string& text) { return self->sendData(text.c_str()); }

// The third argument is accepted to keep the script's call shape, but it is unnamed and has no
// effect on the result.
std::string AppInformation_getRealFileNameInDevMode(AppInformation* self, std::string& name, std::string&) {
  return self->getRealFileNameInDevMode(name);
}

std::string AppInformation_getRealFileName(AppInformation* self, std::string& name) {
  return self->getRealFileName(name, "asset");
}

VLFileLogger* AppInformation_getFileLogger(AppInformation* self) { return self->getFileLogger("default"); }

crane2d::ccBlendFunc createBlendFunc(GLenum src, GLenum dst) { return crane2d::ccBlendFunc{src, dst}; }

crane2d::ccBezierConfig createBezierConfig(const crane2d::CCPoint& end, const crane2d::CCPoint& control1,
                                           const crane2d::CCPoint& control2) {
  crane2d::ccBezierConfig config;
  // Scripts give the end point first, then the controls; assigning by field name keeps this
  // independent of the struct's member order.
  config.endPosition = end;
  config.controlPoint_1 = control1;
  config.controlPoint_2 = control2;
  return config;
}

}  // namespace luabinding

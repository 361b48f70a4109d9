#ifndef CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUACALLSITES_H
#define CLASSES_CRANE2D_SUPPORT_LUA_HOST_LUACALLSITES_H

namespace crane2d {

// The call-site numbers a script-error report carries as its line: fixed
// numbers, one per place the Lua host calls into the scripts, that the
// scripts' error logger and the people reading its reports know. Where a
// failed call and an unusable result are both reported, each has its own.
namespace luacallsite {

constexpr int kExecuteString = 221;
constexpr int kExecuteScriptFile = 236;
constexpr int kGlobalFunctionWithString = 266;
constexpr int kGlobalFunction = 308;
constexpr int kFunctionByHandler = 342;
constexpr int kVLEventFailed = 604;
constexpr int kVLEventNotNumber = 613;
constexpr int kLuaEventFailed = 642;
constexpr int kNumToStrFailed = 693;
constexpr int kRealFullPathFailed = 721;
constexpr int kRealFullPathNotText = 740;
constexpr int kActionFailed = 759;
constexpr int kActionNotNumber = 767;
constexpr int kActionWithStringFailed = 792;
constexpr int kActionWithStringNotNumber = 800;
constexpr int kMovieclipFailed = 825;
constexpr int kMovieclipNotNumber = 833;
constexpr int kAccelerationFailed = 857;
constexpr int kAccelerationNotNumber = 865;
constexpr int kNodeCallbackFailed = 891;
constexpr int kNodeCallbackNotNumber = 899;
constexpr int kScrollerElementFailed = 927;
constexpr int kScrollerElementNotNumber = 935;
constexpr int kEnterBackground = 952;
// Releasing a framework id has no number of its own.
constexpr int kRelease = 0;

}  // namespace luacallsite

}  // namespace crane2d

#endif

#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUASERVICEBINDINGS_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUASERVICEBINDINGS_H

// Script-side forms of the application services, the texture and file
// classes and the application-information service: text arguments handed
// back as extra results, forms the services have under another shape, and
// the constants no native header names.
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/DeviceFacts.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "crane2d/actions/CCActionMotion.h"
#include "crane2d/ccTypes.h"
#include "crane2d/platform/CCApplication.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/platform/CCImage.h"
#include "crane2d/textures/CCTextureCache.h"
#include "framework/base/utils/CmdLinePars.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/base/utils/VLMSUtils.h"
#include "framework/base/utils/VLNotificationManager.h"
#include "framework/base/utils/VLRandomUtils.h"
#include "framework/crypto/PlatformTool.h"
#include "framework/head/AppInformation.h"
#include "framework/logger/VLFileLogger.h"
#include "framework/network/CommunicationManager.h"
#include "framework/network/PostCommunicationTask.h"
#include "framework/socket/SocketMessage.h"
#include "framework/socket/VLSocketClient.h"

namespace luabinding {

// The scripts' name of the notification list type.
using std::vector;

// The older names of the pixel formats.
enum {
  kTexture2DPixelFormat_Automatic = crane2d::kCCTexture2DPixelFormat_Automatic,
  kTexture2DPixelFormat_RGBA8888 = crane2d::kCCTexture2DPixelFormat_RGBA8888,
  kTexture2DPixelFormat_RGB888 = crane2d::kCCTexture2DPixelFormat_RGB888,
  kTexture2DPixelFormat_RGB565 = crane2d::kCCTexture2DPixelFormat_RGB565,
  kTexture2DPixelFormat_A8 = crane2d::kCCTexture2DPixelFormat_A8,
  kTexture2DPixelFormat_RGBA4444 = crane2d::kCCTexture2DPixelFormat_RGBA4444,
  kTexture2DPixelFormat_RGB5A1 = crane2d::kCCTexture2DPixelFormat_RGB5A1,
  kTexture2DPixelFormat_Default = crane2d::kCCTexture2DPixelFormat_Default,
};

// Log levels, archive types, the framework's text alignments and anchor
// codes, run modes and network types as the scripts name them.
enum {
  VL_LOG_DEBUG = 1,
  VL_LOG_INFO = 2,
  VL_LOG_WARNING = 3,
  VL_LOG_ERROR = 4,
};
enum {
  archive_autoDetectType = -1,
  archive_textType = 1,
  archive_binaryType = 2,
  archive_xmlType = 3,
};
enum {
  VLTextAlignmentLeftTop = 0,
  CTextAlignmentCenterMid = 1,
  VLTextAlignmentRight = 2,
  VLAlignCenter = 33,
  VLAlignTop = 13,
  VLAlignTopRight = 12,
  VLAlignRight = 32,
  VLAlignBottomRight = 22,
  VLAlignBottom = 23,
  VLAlignBottomLeft = 21,
  VLAlignLeft = 31,
  VLAlignTopLeft = 11,
};
enum {
  APP_DEV_MODE = 1,
  APP_TEST_MODE = 2,
  APP_RELEASE_MODE = 3,
  APP_NETWORK_NO = 1,
  APP_NETWORK_WIFI = 2,
  APP_NETWORK_3G = 3,
};

// Queues the task (argument 2); the queue owns it from here on, so its Lua value
// is no longer collected and reads as destroyed (nor can it be queued twice).
void CommunicationManager_addTask(CommunicationManager* self, lua_State* L, CommunicationTask* task);
void PostCommunicationTask_addField(PostCommunicationTask* self, std::string& name, std::string& value);

// Destroys the logger at once, unless the application-information service
// keeps it (refused, logged); its Lua value then reads as destroyed.
void VLLogger_delete(VLLogger* self, lua_State* L);
// The text is written as it is, never read as a format.
void VLLogger_emit(VLLogger* self, int level, std::string& text);
void VLLogger_debug(VLLogger* self, std::string& text);
void VLLogger_info(VLLogger* self, std::string& text);
void VLLogger_warning(VLLogger* self, std::string& text);
void VLLogger_error(VLLogger* self, std::string& text);

int VLSocketClient_sendData(VLSocketClient* self, std::string& text);

std::string AppInformation_getRealFileNameInDevMode(AppInformation* self, std::string& name, std::string& kind);
std::string AppInformation_getRealFileName(AppInformation* self, std::string& name);
VLFileLogger* AppInformation_getFileLogger(AppInformation* self);

// The framework's value makers.
crane2d::ccBlendFunc createBlendFunc(GLenum src, GLenum dst);
crane2d::ccBezierConfig createBezierConfig(const crane2d::CCPoint& end, const crane2d::CCPoint& control1,
                                           const crane2d::CCPoint& control2);

}  // namespace luabinding

#endif

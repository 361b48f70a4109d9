#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUAFRAMEWORKINCLUDES_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_FRAME_LUAFRAMEWORKINCLUDES_H

// The display framework's classes the generated bindings name.
#include "Classes/crane2d_support/binding_frame/tolua_vl_lua_function.h"
#include "Classes/crane2d_support/binding_helpers/LuaMovieClipHelpers.h"
#include "Classes/crane2d_support/binding_helpers/LuaWidgetHelpers.h"
#include "framework/action/VLLuaActions.h"
#include "framework/action/VLTweenActions.h"
#include "framework/base/utils/VLResFileNameStr.h"
#include "framework/base/utils/VLScheduler.h"
#include "framework/display/VLBaseNode.h"
#include "framework/display/VLTouchDelegate.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/display/text/VLInputTextNode.h"
#include "framework/display/text/VLNumberTextNode.h"
#include "framework/display/text/VLTextNode.h"
#include "framework/display/ui/VLBaseButton.h"
#include "framework/display/ui/VLLayoutWithDelayInit.h"
#include "framework/display/ui/VLScroller.h"
#include "framework/display/ui/VLScrollerWithDelayInit.h"
#include "framework/display/ui/VLStackView.h"
#include "framework/display/ui/VLTabControl.h"
#include "framework/display/ui/VLViewNavController.h"
#include "framework/eventmap/InitStaticInt.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventMap.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"
#include "framework/movieclip/VLMovieClip.h"
#include "framework/movieclip/VLMovieClipFactory.h"
#include "framework/movieclip/delegate/VLAccelerometer.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/texture/VLTextureInfoLib.h"
#include "framework/movieclip/texture/VLTexturePixelFormatRule.h"

using namespace vortlane;

#endif

// TEMPORARY until crane2d/touch_dispatcher/CCTouch.h exists: touch events
// reach no handler.
#include "Classes/crane2d_support/CCLuaEngine.h"

namespace crane2d {

int CCLuaEngine::executeTouchEvent(int, int, CCTouch*) { return 0; }
int CCLuaEngine::executeTouchesEvent(int, int, CCSet*) { return 0; }

}  // namespace crane2d

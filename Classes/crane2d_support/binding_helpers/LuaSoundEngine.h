#ifndef CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUASOUNDENGINE_H
#define CLASSES_CRANE2D_SUPPORT_BINDING_HELPERS_LUASOUNDENGINE_H

#include "CraneSound/SimpleAudioEngine.h"

// The sound facade as the scripts get it: once the facade is ended, the
// script values that hold it read as null, so a call through a kept
// reference raises a Lua error instead of reaching the freed object.
CraneSound::SimpleAudioEngine* tolua_Crane2d_sharedSoundEngine();

#endif

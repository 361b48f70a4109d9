#ifndef CRANE2D_PLATFORM_IOS_CCFILEUTILSDEVICE_H
#define CRANE2D_PLATFORM_IOS_CCFILEUTILSDEVICE_H

namespace crane2d {

// Whether the device reports the pad interface idiom (suffix rules).
bool deviceHasPadIdiom();

}  // namespace crane2d

#endif

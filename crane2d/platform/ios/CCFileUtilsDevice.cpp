/*
 * Answers the pad question by asking the shared host device each time.
 */
#include "crane2d/platform/ios/CCFileUtilsDevice.h"

#include "hostkit/device/Device.h"

namespace crane2d {

bool deviceHasPadIdiom() { return hostkit::Device::shared().isPad(); }

}  // namespace crane2d

/*
 * Logs refused null actions, and messages that should appear once per flag.
 */
#include "crane2d/actions/CCActionSupport.h"

#include "crane2d/platform/CCCommon.h"

namespace crane2d {
namespace actions {

bool refuseNull(const void* action, const char* factory) {
  if (action) return false;
  CCLog("crane2d: %s: no action given", factory);
  return true;
}

// The flag belongs to the caller; callers sharing one also share its single message.
void logOnce(bool* flag, const char* message) {
  if (*flag) return;
  *flag = true;
  CCLog("crane2d: %s", message);
}

}  // namespace actions
}  // namespace crane2d

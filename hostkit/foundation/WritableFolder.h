#ifndef HOSTKIT_FOUNDATION_WRITABLEFOLDER_H
#define HOSTKIT_FOUNDATION_WRITABLEFOLDER_H

#include <string>

namespace hostkit {

// Where an app's Documents live when no folder is given: a folder named
// after the bundle identifier under $XDG_DATA_HOME, or ~/.local/share when
// that is unset or empty (the current folder stands in for an unset HOME).
std::string defaultWritableFolder(const std::string& bundleIdentifier);

}  // namespace hostkit

#endif

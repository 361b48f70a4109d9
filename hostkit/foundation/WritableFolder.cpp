/*
 * Builds the path from environment variables alone and creates no folder.
 */
#include "hostkit/foundation/WritableFolder.h"

#include <cstdlib>
#include <filesystem>

namespace hostkit {

std::string defaultWritableFolder(const std::string& bundleIdentifier) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // With XDG_DATA_HOME unset and HOME=/home/user, "org.example" gives
  // /home/user/.local/share/org.example.
  std::filesystem::path base = dataHome && *dataHome
                                   ? std::filesystem::path(dataHome)
                                   : std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
  return (base / bundleIdentifier).string();
}

}  // namespace hostkit

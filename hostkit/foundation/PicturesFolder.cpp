/*
 * Picks a pictures folder from an environment variable, then from the desktop's user-dirs.dirs,
 * then from HOME. The variable's value is returned without a check, while the other two must be
 * existing folders.
 */
#include "hostkit/foundation/PicturesFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace hostkit {
namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one read alike.
  return value ? value : "";
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: a quoted path, absolute or
// starting "$HOME/".
std::string xdgPictures(const std::string& home) {
  std::string config = variable("XDG_CONFIG_HOME");
  if (config.empty()) {
    if (home.empty()) return "";
    config = home + "/.config";
  }
  std::ifstream dirs(config + "/user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    // The key has to start the line, so a commented-out entry is passed over; the first match
    // decides the result.
    if (line.compare(0, key.size(), key) != 0) continue;
    const size_t end = line.find('"', key.size());
    if (end == std::string::npos) return "";
    std::string path = line.substr(key.size(), end - key.size());
    if (path.compare(0, 6, "$HOME/") == 0) {
      if (home.empty()) return "";
      // Dropping five characters keeps the slash: "$HOME/Pictures" with home /home/me gives
      // /home/me/Pictures.
      path = home + path.substr(5);
    }
    return path.empty() || path[0] != '/' ? "" : path;
  }
  return "";
}

}  // namespace

std::string picturesFolder() {
  const std::string chosen = variable(kPicturesFolderVariable);
  if (!chosen.empty()) return chosen;
  const std::string home = variable("HOME");
  const std::string pictures = xdgPictures(home);
  if (isFolder(pictures)) return pictures;
  return isFolder(home) ? home : "";
}

}  // namespace hostkit

#ifndef HOSTKIT_FOUNDATION_PICTURESFOLDER_H
#define HOSTKIT_FOUNDATION_PICTURESFOLDER_H

#include <string>

namespace hostkit {

// The environment variable that names the folder the picture chooser shows
// instead of the desktop's own (tests point it at pictures of their own).
constexpr const char* kPicturesFolderVariable = "GAMESHELL_PICTURES_DIR";

// Where the desktop keeps a person's pictures: the folder the variable above
// names; else the XDG pictures folder ($XDG_CONFIG_HOME/user-dirs.dirs, or
// ~/.config/user-dirs.dirs) when it exists; else the home folder; "" when
// there is none.
std::string picturesFolder();

}  // namespace hostkit

#endif

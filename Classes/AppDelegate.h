#ifndef CLASSES_APPDELEGATE_H
#define CLASSES_APPDELEGATE_H

#include <string>

#include "crane2d/platform/CCApplication.h"

// The game's application object: writes the build's settings, sets up the
// director, installs the Lua host and runs the first script.
class AppDelegate : public crane2d::CCApplication {
 public:
  AppDelegate() = default;
  ~AppDelegate() override;

  bool initInstance() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

// The module the launch requires first: the game's own start.
extern const char kFirstScriptModule[];

// Reads and runs a script file by name and kind: a file that cannot be read
// is logged and skipped; one that does not load or run raises a Lua error.
void requireFile(const char* name, const char* kind);
// The deciphered, inflated text of a file; empty when it cannot be read.
std::string decryptFile(const char* path);

namespace crane2d {
// The asset-path hook: the resource library's full path of a name.
std::string veskGetRealFileName(const std::string& name, const std::string& kind);
}  // namespace crane2d

#endif

#ifndef FRAMEWORK_BASE_UTILS_CMDLINEPARS_H
#define FRAMEWORK_BASE_UTILS_CMDLINEPARS_H

#include <string>
#include <vector>

// Process-wide command-line parameters; nothing on this platform adds any.
class CmdLinePars {
 public:
  static int getCmdLineParCount();
  // "" for an index outside the list.
  static std::string getCmdLineParAt(int index);

 private:
  static std::vector<std::string>& parameters();
};

#endif

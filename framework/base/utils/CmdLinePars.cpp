/*
 * Serves a process-wide list that is created empty on first use, so callers need no set-up call
 * before it.
 */
#include "framework/base/utils/CmdLinePars.h"

std::vector<std::string>& CmdLinePars::parameters() {
  static std::vector<std::string> list;
  return list;
}

int CmdLinePars::getCmdLineParCount() { return static_cast<int>(parameters().size()); }

std::string CmdLinePars::getCmdLineParAt(int index) {
  if (index < 0 || index >= getCmdLineParCount()) return "";
  return parameters()[static_cast<size_t>(index)];
}

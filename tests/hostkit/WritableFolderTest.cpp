// The default writable folder follows the user's data folder.
#include <gtest/gtest.h>

#include <string>

#include "hostkit/foundation/WritableFolder.h"
#include "tests/support/hostkit/ScopedEnv.h"

using namespace hostkit;

namespace testsupport {
namespace {

TEST(WritableFolderTest, NamedAfterTheBundleUnderTheDataFolder) {
  // An empty data folder counts as an unset one, so both fall back to .local/share under the home
  // folder. With no home folder either, the path starts at the current folder.
  const struct {
    const char* dataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/data", "/home/u", "/data/com.example.app"},
      {"", "/home/u", "/home/u/.local/share/com.example.app"},
      {nullptr, "/home/u", "/home/u/.local/share/com.example.app"},
      {nullptr, nullptr, "./.local/share/com.example.app"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    ScopedEnv data("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(defaultWritableFolder("com.example.app"), c.expected);
  }
}

}  // namespace
}  // namespace testsupport

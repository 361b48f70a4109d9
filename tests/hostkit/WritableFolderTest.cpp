// The default writable folder follows the user's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "hostkit/foundation/WritableFolder.h"

using namespace hostkit;

namespace testsupport {
namespace {

// Sets or clears one environment variable for a scope, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WritableFolderTest, NamedAfterTheBundleUnderTheDataFolder) {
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

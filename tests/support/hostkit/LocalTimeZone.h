#ifndef TESTS_SUPPORT_HOSTKIT_LOCALTIMEZONE_H
#define TESTS_SUPPORT_HOSTKIT_LOCALTIMEZONE_H

#include <cstdlib>
#include <ctime>
#include <string>

namespace testsupport {

// The device's time zone for one scope, given as a POSIX rule ("CST-8").
class LocalTimeZone {
 public:
  explicit LocalTimeZone(const char* rule) {
    const char* old = std::getenv("TZ");
    if (old) old_ = old;
    hadOld_ = old != nullptr;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~LocalTimeZone() {
    if (hadOld_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  LocalTimeZone(const LocalTimeZone&) = delete;
  LocalTimeZone& operator=(const LocalTimeZone&) = delete;

 private:
  std::string old_;
  bool hadOld_ = false;
};

}  // namespace testsupport

#endif

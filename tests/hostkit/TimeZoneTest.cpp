// The default time zone: the one a test names, else TZ's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hostkit/foundation/TimeZone.h"

namespace {

TEST(TimeZoneTest, NamedZoneThenTzThenTheSystems) {
  // The value is copied into a string because a later setenv may invalidate the pointer that
  // getenv returned; the pointer itself then tells only whether TZ was set.
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  struct Case {
    const char* tz;
    const char* want;
  };
  // The leading colon that POSIX allows in TZ is not part of the expected name.
  for (const Case& c : {Case{":Europe/Paris", "Europe/Paris"}, Case{"Asia/Tokyo", "Asia/Tokyo"}}) {
    setenv("TZ", c.tz, 1);
    EXPECT_EQ(hostkit::defaultTimeZoneName(), c.want);
  }
  // TZ still holds Asia/Tokyo here, so the named zone has to win over it.
  hostkit::setDefaultTimeZoneName("America/Lima");
  EXPECT_EQ(hostkit::defaultTimeZoneName(), "America/Lima");
  hostkit::setDefaultTimeZoneName("");
  unsetenv("TZ");
  EXPECT_FALSE(hostkit::defaultTimeZoneName().empty());
  if (old) setenv("TZ", saved.c_str(), 1);
}

}  // namespace

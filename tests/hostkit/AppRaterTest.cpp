// The rating prompter's store page is on the store host the build names.
#include "hostkit/services/AppRater.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AppRaterTest, TheRatingPageIsOnTheBuildsStoreHost) {
  hostkit::AppRater rater = hostkit::AppRater::shared();
  rater.appStoreID = 42;
  const std::string url = rater.ratingsURL();
  EXPECT_EQ(url.rfind(std::string("itms-apps://") + BUILD_APP_STORE_RATINGS_HOST + "/", 0), 0u) << url;
  EXPECT_EQ(url.substr(url.size() - 3), "=42");
}

}  // namespace

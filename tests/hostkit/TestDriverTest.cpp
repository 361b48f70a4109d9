// The stand-ins keep what they were asked to do only while a test driver is attached.
#include <gtest/gtest.h>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/TestDriver.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/services/PushClient.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/alerts/AlertRecord.h"

namespace {

// Stands for a real run, whatever the test fails on.
struct DetachedDriver {
  // Detaches for one scope. The destructor attaches again without looking at the earlier state, so
  // use it only where a driver was attached before.
  DetachedDriver() { hostkit::setTestDriverAttached(false); }
  ~DetachedDriver() { hostkit::setTestDriverAttached(true); }
};

TEST(TestDriverTest, ARealRunKeepsNoRecords) {
  hostkit::NotificationCenter& center = hostkit::NotificationCenter::defaultCenter();
  center.clearPosted();
  hostkit::clearOpenedURLs();
  hostkit::clearPresentedAlerts();
  // The shown alerts are not cleared here, so the later check compares against this count.
  const size_t shownBefore = hostkit::AlertView::shownAlerts().size();
  int heard = 0;
  const auto token = center.addObserver("QLLogin_success", [&heard] { ++heard; });
  hostkit::PushClient& push = hostkit::PushClient::shared();
  push.resetForTests();
  int tagsAnswered = 0;
  {
    DetachedDriver realRun;
    center.post("QLLogin_success", "", {{"account_token", "secret-token"}});
    hostkit::openURL("https://example.com/a");
    hostkit::presentAlert({std::string("t"), std::string("m"), {"OK"}});
    push.handleRemoteNotification({{"aps", "secret payload"}});
    push.setTags({"vip"}, std::string("player-7"), [&tagsAnswered](int, auto&, auto&) { ++tagsAnswered; });
    // No request is kept to answer, yet setTags and this call together must run the callback
    // exactly once.
    push.answerTags(0);
  }
  EXPECT_TRUE(push.received().empty()) << "no push payload kept";
  EXPECT_TRUE(push.tagRequests().empty()) << "no tag request kept";
  EXPECT_EQ(tagsAnswered, 1) << "the request is answered all the same";
  // Attached again, the same call does leave a record, so the empty list above came from being
  // detached.
  push.handleRemoteNotification({{"aps", "x"}});
  EXPECT_EQ(push.received().size(), 1u);
  push.resetForTests();
  // Checked before the next post, which the observer would hear as well.
  EXPECT_EQ(heard, 1) << "observers still hear every post";
  EXPECT_TRUE(center.posted().empty()) << "no login token kept";
  EXPECT_TRUE(hostkit::openedURLs().empty());
  EXPECT_TRUE(hostkit::presentedAlerts().empty());
  EXPECT_EQ(hostkit::AlertView::shownAlerts().size(), shownBefore + 1) << "the alert is shown all the same";

  center.post("QLLogin_success");
  hostkit::openURL("https://example.com/b");
  EXPECT_EQ(center.posted().size(), 1u);
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{"https://example.com/b"});

  // The observer holds a reference to the local counter, so it must go before the test returns.
  // The clearing after it keeps these records out of later tests.
  center.removeObserver(token);
  center.clearPosted();
  hostkit::clearOpenedURLs();
}

}  // namespace

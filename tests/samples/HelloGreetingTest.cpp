// The sample's one HTTP request through the script task queue, answered by a
// local peer serving the sample's own greeting.json.
#include <gtest/gtest.h>

#include <string>

#include "hostkit/app/RunLoop.h"
#include "tests/samples/SampleTextures.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/ios/LaunchFixture.h"
#include "tests/support/ios/SampleTour.h"

using testsupport::LaunchFixture;

TEST(HelloSample, AsksForItsGreetingThroughTheTaskQueueAndShowsIt) {
  const std::string greeting = testsupport::readFile(SHELL_SOURCE_DIR "/samples/hello/greeting.json");
  testsupport::HttpPeer peer(nlohmann::json{{"/greeting.json", {{"body", greeting}}}});
  ASSERT_TRUE(peer.started());
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  // Before the scene opens: its first frame sends the request.
  ASSERT_EQ(luaL_dostring(
                app.L(), ("require('bootstrap.Greeting') greeting.url = '" + peer.url("") + "/greeting.json'").c_str()),
            0);
  testsupport::tour::open(app, testsupport::tour::Stop::ScriptHttpRequest);

  ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return app.text("greeting.status") != "<nil>"; }, 30));
  EXPECT_EQ(app.number("greeting.status"), 0);
  EXPECT_EQ(app.text("greeting.text"), "hello from the server");
  EXPECT_EQ(app.text("greeting.label:getString()"), "hello from the server");
  const auto requests = peer.requests();
  ASSERT_EQ(requests.size(), 1u) << "one request";
  EXPECT_EQ(requests[0].path, "/greeting.json");
  freeSampleTextures(app);
}

// The sample's headless walk as ./dev run plays it: with the loopback
// stand-in (tools/standin.py) every server stop works, the walk signs in to
// the platform and opens its user centre, whose screen the frames show;
// started directly, the stops say that no server is running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "hostkit/media/ImageDecoder.h"
#include "tests/support/hostkit/ChildProcess.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/SampleServers.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

// Eleven shares of 240 frames: the title, then each stop; the platform stop
// is the ninth and its walk logs in at a third of its share.
constexpr int kFrames = 2640;
// A frame two thirds into the platform stop, after the user centre opened.
constexpr int kPlatformFrame = 9 * 240 + 180;

struct WalkRun {
  int status = -1;
  std::string output;  // both outputs
};

// Runs `command` to its end, both its outputs kept.
WalkRun runLogged(const testsupport::ScratchFolder& writable, const std::vector<std::string>& command) {
  const std::string outputPath = writable.path("output.txt");
  const int outputFile = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (outputFile < 0) return {};
  std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" 2>&1"};
  argv.insert(argv.end(), command.begin(), command.end());
  const pid_t child = testsupport::spawnChild(argv, {outputFile, -1});
  ::close(outputFile);
  WalkRun run;
  if (child <= 0) return run;
  run.status = testsupport::waitForChild(child, std::chrono::steady_clock::now() + std::chrono::minutes(8));
  run.output = testsupport::readFile(outputPath);
  return run;
}

// Plays the walk of the sample in `resources` headless, with `prefix` in
// front of the shell (the stand-in, or nothing).
WalkRun walk(const testsupport::ScratchFolder& writable, const std::string& resources,
             std::vector<std::string> prefix) {
  for (const std::string& arg :
       {std::string(SHELL_BINARY_DIR "/ios/gameshell"), std::string("--resources"), resources,
        std::string("--writable"), writable.path("game"), std::string("--frames"), std::to_string(kFrames),
        std::string("--capture"), writable.path("frames"), std::string("--capture-every"), std::string("60")})
    prefix.push_back(arg);
  return runLogged(writable, prefix);
}

std::vector<std::string> withStandIn(const std::string& resources, std::vector<std::string> command) {
  command.insert(command.begin(), {"python3", SHELL_SOURCE_DIR "/tools/standin.py", resources, "--"});
  return command;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HelloStandIn, TheWalkSignsInOpensTheUserCentreAndGetsTheGreeting) {
  testsupport::ScratchFolder writable("hello-standin");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const WalkRun run = walk(writable, resources, withStandIn(resources, {}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(holds(run.output, "stand-in:")) << "every stand-in started: " << run.output;
  EXPECT_TRUE(holds(run.output, "hello: signed in to the platform as ")) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the user centre is asked for")) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the greeting stop shows: hello from the server")) << run.output;
  EXPECT_FALSE(holds(run.output, "not running")) << run.output;

  // A trial player's user centre is the platform's login screen: its orange
  // sign-in button across the middle of the drawn frame.
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05d.png", kPlatformFrame);
  const std::vector<uint8_t> png = testsupport::readBytes(writable.path("frames/" + std::string(name)));
  hostkit::DecodedImage frame;
  ASSERT_TRUE(hostkit::decodePng(png.data(), png.size(), frame)) << name;
  const uint8_t* pixel =
      &frame.rgba[(static_cast<size_t>(frame.height) * 657 / 960 * frame.width + frame.width / 2) * 4];
  EXPECT_GT(pixel[0], 220);
  EXPECT_GT(pixel[1], 70);
  EXPECT_LT(pixel[1], 150);
  EXPECT_LT(pixel[2], 60);
}

// What the stand-in serves beyond the tests' platform: the game's own logo, and
// a feedback form whose type row opens a list (the form's first choice level).
TEST(HelloStandIn, ServesTheGamesLogoAndAFeedbackFormWhoseTypeIsChosenFromAList) {
  testsupport::ScratchFolder writable("hello-standin-content");
  const std::string resources = testsupport::sampleWithServersOn(writable, testsupport::freeLoopbackPorts(5));
  const char* fetch = R"(
import json, struct, sys, urllib.request
bases = json.load(open(sys.argv[1] + "/bridge_settings.json"))
logo = urllib.request.urlopen(bases["platform_server"] + "logo.png", timeout=10).read()
print("logo is a picture:", logo.startswith(b"\x89PNG") and min(struct.unpack(">II", logo[16:24])) > 1)
body = b'--b\r\nContent-Disposition: form-data; name="id"\r\n\r\n10\r\n--b--\r\n'
ask = urllib.request.Request(bases["platform_service_server"] + "api/getFormDetails", data=body,
                             headers={"Content-Type": "multipart/form-data; boundary=b", "device": "d",
                                      "appid": "10110", "sdk_version": "1", "language": "zh"})
form = json.load(urllib.request.urlopen(ask, timeout=10))
print("opens a list:", "data_source" in form["form_fields"][0], len(form["game_servers"]) > 1)
)";
  const WalkRun run = runLogged(writable, withStandIn(resources, {"python3", "-c", fetch, resources}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(holds(run.output, "logo is a picture: True")) << run.output;
  EXPECT_TRUE(holds(run.output, "opens a list: True True")) << run.output;
}

TEST(HelloStandIn, WithoutItTheServerStopsSayNoServerIsRunning) {
  testsupport::ScratchFolder writable("hello-no-standin");
  const int closed = testsupport::freeLoopbackPorts(1).at(0);
  const WalkRun run = walk(writable, testsupport::sampleWithServersOn(writable, std::vector<int>(5, closed)), {});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the platform stop shows: the account server is not running")) << run.output;
  EXPECT_TRUE(holds(run.output, "hello: the greeting stop shows: The server is not running. Start the tour with"))
      << run.output;
}

}  // namespace

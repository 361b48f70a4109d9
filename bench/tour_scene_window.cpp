// Frames a second of the sample's tour in a desktop window: every stop's
// scene headless (drawn and read back for the capture sink, as gameshell does
// without a window), then the busiest of them shown in a window on an X
// server, frames back to back on a stepped clock. The window's figure is the
// most frames a second the shell makes there: at least the display's 60 means
// a person sees every frame. The ratio is the window's frame time against the
// same scene's headless one.
// Without a display the program runs itself again under xvfb-run.
#include "bench/support/RatioMain.h"
#include "bench/support/SampleInWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "crane2d/script_support/CCScriptSupport.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/window/DesktopWindow.h"

namespace {

constexpr int kStops = 10;
// The slowest stop headless on llvmpipe: Particles and effects.
constexpr int kBusiestStop = 4;
// Frames for a stop to settle once opened: its scene in, its first loads done.
constexpr int kSettleFrames = 60;

std::unique_ptr<hostkit::DesktopWindow> g_window;

// Opens the stop within a frame, as the title's menu does: what its parts
// make meanwhile lives as long as in play.
void openStop(int stop) {
  const std::string script =
      "local scheduler = CCScheduler:sharedScheduler()\n"
      "local entry\n"
      "entry = scheduler:scheduleScriptFunc(function()\n"
      "  scheduler:unscheduleScriptEntry(entry)\n"
      "  require('bootstrap.Tour').open(" +
      std::to_string(stop) +
      ")\n"
      "end, 0, false)\n";
  crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine()->executeString(script.c_str());
  hostkit::RunLoop::main().stepRefreshes(kSettleFrames);
}

void stepFrames(benchmark::State& state) {
  openStop(static_cast<int>(state.range(0)));
  benchsupport::stepFrames(state, g_window.get());
}

void BM_TourStopHeadless(benchmark::State& state) { stepFrames(state); }

void BM_TourStopWindow(benchmark::State& state) {
  std::string error;
  g_window = hostkit::DesktopWindow::open("gameshell tour bench", 1, &error);
  if (!g_window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  stepFrames(state);
  g_window.reset();
}

// Headless first: the window is opened by the last benchmark.
BENCHMARK(BM_TourStopHeadless)->DenseRange(1, kStops)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();
BENCHMARK(BM_TourStopWindow)->Arg(kBusiestStop)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
const std::string kBusiest = std::to_string(kBusiestStop);
const std::string kHeadless = "BM_TourStopHeadless/" + kBusiest + "/min_time:1.000/real_time";
const std::string kWindow = "BM_TourStopWindow/" + kBusiest + "/min_time:3.000/real_time";

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !benchsupport::rerunOnPrivateDisplay(argv)) {
    std::printf("tour_scene_window: skipped: no display and no xvfb-run (Debian package xvfb)\n");
    return 0;
  }
  int status = 0;
  {
    const benchsupport::SteppedSample sample("gameshell-tour-bench", kSettleFrames);
    status = benchsupport::runWithRatios(argc, argv, {{kWindow, kHeadless}});
  }
  return status;
}

// Presenting to a desktop window: the sample game's frame (the default
// phone, stepped clock) shown in a window on an X server, beside the same
// frame headless (drawn and read back for the capture sink, as gameshell does
// without a window). The main loop adds only the hand-over of each frame (no
// copy: the window reads the capture sink's bytes) and taking the window's
// events from SDL's queue: the window's own thread shrinks the frame to the
// window's size and copies it to the window.
// The ratio is the main loop's cost (the CPU column is the main thread's),
// and frames a second in the window say whether the display's 60 are held.
// Without a display the program runs itself again under xvfb-run.
#include "bench/support/RatioMain.h"
#include "bench/support/SampleInWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/window/DesktopWindow.h"

namespace {

std::unique_ptr<hostkit::DesktopWindow> g_window;

void stepFrames(benchmark::State& state) { benchsupport::stepFrames(state, g_window.get()); }

void BM_HeadlessFrame(benchmark::State& state) { stepFrames(state); }

void BM_WindowFrame(benchmark::State& state) {
  if (!g_window) {
    std::string error;
    g_window = hostkit::DesktopWindow::open("gameshell window bench", 1, &error);
    if (!g_window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
  }
  stepFrames(state);
}

// The window's share on the main thread: the last frame handed to the
// capture sink again, so only its hand-over is timed (beside the copy of the
// frame this needs, which the headless frame does not have). Frames come back
// to back here, so each also waits for the window's thread to have read the
// one before.
void BM_WindowShowOnly(benchmark::State& state) {
  if (!g_window) {
    state.SkipWithError("no window");
    return;
  }
  const hostkit::Frame frame = hostkit::CaptureSink::shared().lastFrame();
  for (auto _ : state) {
    hostkit::CaptureSink::shared().present([&frame](hostkit::Frame& shown) { shown = frame; });
  }
}

// Headless first: the window is opened by the second benchmark.
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_WindowShowOnly)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();
const char kHeadless[] = "BM_HeadlessFrame/min_time:3.000/real_time";
const char kWindow[] = "BM_WindowFrame/min_time:3.000/real_time";

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !benchsupport::rerunOnPrivateDisplay(argv)) {
    std::printf("window_present: skipped: no display and no xvfb-run (Debian package xvfb)\n");
    return 0;
  }
  int status = 0;
  {
    const benchsupport::SteppedSample sample("gameshell-window-bench", 60);  // past the launch's first loads
    status = benchsupport::runWithRatios(argc, argv, {{kWindow, kHeadless}});
  }
  g_window.reset();
  return status;
}

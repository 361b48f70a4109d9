#ifndef BENCH_SUPPORT_SAMPLEINWINDOW_H
#define BENCH_SUPPORT_SAMPLEINWINDOW_H

// What the window benchmarks share: a private X server when the desktop has
// none, the sample launched on a stepped clock in a scratch folder, and the
// frame loop they time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/window/DesktopWindow.h"
#include "ios/AppController.h"

namespace benchsupport {

// Runs this program again on a private X server; false when there is none.
inline bool rerunOnPrivateDisplay(char** argv) {
  std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                          const_cast<char*>("-screen 0 1280x1024x24")};
  for (char** arg = argv; *arg; ++arg) args.push_back(*arg);
  args.push_back(nullptr);
  execvp(args[0], args.data());
  return false;
}

// The sample launched headless on a stepped clock and stepped past its first
// loads; its game data lives in a scratch folder removed with it.
class SteppedSample {
 public:
  SteppedSample(const std::string& folderName, int settleFrames)
      : writable_(std::filesystem::temp_directory_path() / folderName) {
    std::filesystem::create_directories(writable_);
    hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/samples/hello");
    hostkit::Bundle::mainBundle().setDocumentsPath(writable_.string());
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    controller_.didFinishLaunchingWithOptions({});
    hostkit::RunLoop::main().stepRefreshes(settleFrames);
  }
  ~SteppedSample() {
    hostkit::runExitSequence();
    std::filesystem::remove_all(writable_);
  }
  SteppedSample(const SteppedSample&) = delete;
  SteppedSample& operator=(const SteppedSample&) = delete;

 private:
  std::filesystem::path writable_;
  AppController controller_;
};

// Steps one frame an iteration, with the window's events taken first when
// there is a window; frames a second as the "fps" counter.
inline void stepFrames(benchmark::State& state, hostkit::DesktopWindow* window) {
  for (auto _ : state) {
    if (window) window->pumpEvents();
    hostkit::RunLoop::main().stepRefreshes(1);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace benchsupport

#endif

// Launch: the whole gameshell process, headless, from its start to the first
// frame of the sample's title scene and its exit, beside a plain EGL and
// OpenGL ES 1.1 program that makes its context and draws one frame (the
// floor: Mesa's own start-up). Each launch is a child process; its wall time
// and its peak resident memory are measured.
#include "bench/support/RatioMain.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end with its output dropped; its peak memory in
// KiB, or -1 when it could not run or failed.
long runChild(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void measureLaunches(benchmark::State& state, const std::vector<std::string>& args) {
  double peakKiB = 0;
  for (auto _ : state) {
    const long peak = runChild(args);
    if (peak < 0) {
      state.SkipWithError(("cannot run " + args[0]).c_str());
      return;
    }
    peakKiB += static_cast<double>(peak);
  }
  state.counters["peak_MiB"] = peakKiB / 1024 / static_cast<double>(state.iterations());
}

// A writable folder kept for the whole run: every launch after the warm-up
// is a returning player's, not the first after install.
std::string writableFolder() {
  static const std::string folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("launch-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] { std::filesystem::remove_all(writableFolder()); });
    return path.string();
  }();
  return folder;
}

std::vector<std::string> gameshellFirstFrame() {
  return {GAMESHELL, "--resources", SAMPLE_DIR, "--writable", writableFolder(), "--frames", "1"};
}

void BM_GameshellToTitleFrame(benchmark::State& state) {
  if (runChild(gameshellFirstFrame()) < 0) {  // the first run installs its files
    state.SkipWithError("gameshell did not run");
    return;
  }
  measureLaunches(state, gameshellFirstFrame());
}

void BM_PlainGLFrame(benchmark::State& state) { measureLaunches(state, {PLAIN_GL_FRAME}); }

BENCHMARK(BM_GameshellToTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_PlainGLFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

RATIO_MAIN({"BM_GameshellToTitleFrame/iterations:20/real_time", "BM_PlainGLFrame/iterations:20/real_time"})

// Launch: the whole gameshell process, headless, from its start to the first
// frame of the sample's title scene and its exit, beside a plain EGL and
// OpenGL ES 1.1 program that makes its context and draws one frame (the
// floor: Mesa's own start-up). Each launch is a child process; its wall time,
// its CPU time (user + system) and its peak resident memory are measured. The
// two are launched in turns, so that whatever else loads the machine weighs on
// both alike.
#include "bench/support/RatioMain.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kLaunches = 20;

struct Launch {
  bool ran = false;
  double seconds = 0;
  double cpuSeconds = 0;  // user + system: what the machine's load does not stretch
  double peakMiB = 0;
};

// Runs the program to its end with its output dropped.
Launch launch(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Launch result;
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto toSeconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  result.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
  result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  result.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// A writable folder kept for the whole run: every launch after the first is
// a returning player's, not the first after install.
struct WritableFolder {
  WritableFolder() : path(std::filesystem::temp_directory_path() / ("launch-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~WritableFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

struct Launches {
  std::vector<Launch> gameshell, plain;
};

const Launches& launches() {
  static const Launches taken = [] {
    WritableFolder writable;
    const std::vector<std::string> gameshell = {
        GAMESHELL, "--resources", SAMPLE_DIR, "--writable", writable.path.string(), "--frames", "1"};
    Launches all;
    launch(gameshell);  // the first run installs its files
    for (int i = 0; i < kLaunches; ++i) {
      all.gameshell.push_back(launch(gameshell));
      all.plain.push_back(launch({PLAIN_GL_FRAME}));
    }
    return all;
  }();
  return taken;
}

void report(benchmark::State& state, const std::vector<Launch>& taken, const char* program) {
  double peakMiB = 0;
  double cpuMs = 0;
  size_t i = 0;
  for (auto _ : state) {
    if (!taken[i].ran) {
      state.SkipWithError((std::string(program) + " did not run to its end").c_str());
      return;
    }
    state.SetIterationTime(taken[i].seconds);
    peakMiB += taken[i].peakMiB;
    cpuMs += taken[i].cpuSeconds * 1000;
    ++i;
  }
  state.counters["peak_MiB"] = peakMiB / static_cast<double>(i);
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(i);
}

void BM_GameshellToTitleFrame(benchmark::State& state) { report(state, launches().gameshell, "gameshell"); }
void BM_PlainGLFrame(benchmark::State& state) { report(state, launches().plain, "plain_gl_frame"); }

BENCHMARK(BM_GameshellToTitleFrame)->UseManualTime()->Iterations(kLaunches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGLFrame)->UseManualTime()->Iterations(kLaunches)->Unit(benchmark::kMillisecond);

}  // namespace

RATIO_MAIN({"BM_GameshellToTitleFrame/iterations:20/manual_time", "BM_PlainGLFrame/iterations:20/manual_time"})

// An alert of 64 MB of text (title and message, as CCMessageBox(big, big)
// shows one), shown and drawn through the compositor at the phone's size,
// beside the same alert with a one-line title and message. Only what fits
// the screen is laid out, so the huge alert costs about what the short one
// does (target 3 or less; laying out the whole text took minutes).
#include <memory>
#include <optional>
#include <string>

#include "bench/support/RatioMain.h"
#include "hostkit/device/Device.h"
#include "hostkit/ui/Alert.h"
#include "hostkit/ui/Compositor.h"

namespace {

constexpr int kWidth = 640, kHeight = 960;

void showAndDraw(benchmark::State& state, const std::string& text) {
  hostkit::Device::shared().usePreset("iphone-retina");
  for (auto _ : state) {
    auto alert = std::make_shared<hostkit::AlertView>(text, text, std::string("OK"));
    alert->show();
    hostkit::Compositor::shared().setNeedsDisplay();
    benchmark::DoNotOptimize(hostkit::Compositor::shared().overlay(kWidth, kHeight));
    alert->dismiss(0);
  }
}

void BM_HugeAlert(benchmark::State& state) {
  std::string text;
  text.reserve(64u << 20);
  while (text.size() < (64u << 20)) text += "Sixty-four megabytes of text in one alert, line after line.\n";
  showAndDraw(state, text);
}
BENCHMARK(BM_HugeAlert)->Unit(benchmark::kMillisecond);

void BM_OneLineAlert(benchmark::State& state) { showAndDraw(state, "Sixty-four megabytes of text in one alert."); }
BENCHMARK(BM_OneLineAlert)->Unit(benchmark::kMillisecond);

}  // namespace

RATIO_MAIN({"BM_HugeAlert", "BM_OneLineAlert"})

// An alert of 64 MB of text (title and message, as CCMessageBox(big, big)
// shows one), shown and drawn through the compositor at the phone's size,
// beside the same alert only made and dropped: what showing adds to holding
// the texts (target 1.5 or less; laying out the whole text took minutes).
// A one-line alert shown and drawn gives the usual cost for scale. And the
// whole way of CCMessageBox(big, big) beside one copy of each text (target 2
// or less).
#include <memory>
#include <string>

#include "bench/support/RatioMain.h"
#include "crane2d/platform/CCCommon.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/alerts/Alert.h"

namespace {

constexpr int kWidth = 640, kHeight = 960;

const std::string& hugeText() {
  static const std::string text = [] {
    std::string made;
    made.reserve(64u << 20);
    while (made.size() < (64u << 20)) made += "Sixty-four megabytes of text in one alert, line after line.\n";
    return made;
  }();
  return text;
}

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

void BM_HugeAlert(benchmark::State& state) { showAndDraw(state, hugeText()); }
BENCHMARK(BM_HugeAlert)->Unit(benchmark::kMillisecond);

void BM_HugeAlertMadeOnly(benchmark::State& state) {
  for (auto _ : state) {
    auto alert = std::make_shared<hostkit::AlertView>(hugeText(), hugeText(), std::string("OK"));
    benchmark::DoNotOptimize(alert.get());
  }
}
BENCHMARK(BM_HugeAlertMadeOnly)->Unit(benchmark::kMillisecond);

void BM_OneLineAlert(benchmark::State& state) { showAndDraw(state, "Sixty-four megabytes of text in one alert."); }
BENCHMARK(BM_OneLineAlert)->Unit(benchmark::kMillisecond);

// The whole way a script's alert takes: CCMessageBox(big, big) shown and
// drawn, beside the least any alert must do with texts lent to it, one copy
// of each.
void BM_HugeMessageBox(benchmark::State& state) {
  hostkit::Device::shared().usePreset("iphone-retina");
  hostkit::SystemLogCapture quiet;
  for (auto _ : state) {
    crane2d::CCMessageBox(hugeText().c_str(), hugeText().c_str());
    hostkit::Compositor::shared().setNeedsDisplay();
    benchmark::DoNotOptimize(hostkit::Compositor::shared().overlay(kWidth, kHeight));
    for (const auto& alert : hostkit::AlertView::shownAlerts()) alert->dismiss(0);
  }
}
BENCHMARK(BM_HugeMessageBox)->Unit(benchmark::kMillisecond);

void BM_HugeTextsCopied(benchmark::State& state) {
  for (auto _ : state) {
    std::string title(hugeText().c_str()), message(hugeText().c_str());
    benchmark::DoNotOptimize(title.data());
    benchmark::DoNotOptimize(message.data());
  }
}
BENCHMARK(BM_HugeTextsCopied)->Unit(benchmark::kMillisecond);

}  // namespace

RATIO_MAIN({"BM_HugeAlert", "BM_HugeAlertMadeOnly"}, {"BM_HugeMessageBox", "BM_HugeTextsCopied"})

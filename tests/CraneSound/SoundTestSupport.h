#ifndef TESTS_CRANESOUND_SOUNDTESTSUPPORT_H
#define TESTS_CRANESOUND_SOUNDTESTSUPPORT_H

#include <AL/alc.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/media/AudioOutput.h"
#include "hostkit/media/AudioSession.h"

namespace testsupport {

constexpr int kRate = 44100;

inline std::string fixture(const std::string& name) { return SHELL_SOURCE_DIR "/tests/fixtures/sound/" + name; }

// Interleaved stereo samples rendered from a loopback device.
struct Rendered {
  std::vector<std::int16_t> samples;
  int frames() const { return static_cast<int>(samples.size() / 2); }

  // Amplitude (0 to 1) of one frequency in one channel (0 left, 1 right),
  // measured with the Goertzel filter from frame `skip` on (gain
  // changes ramp in over the first frames).
  double level(int channel, double frequency, int skip = 2048) const {
    const double w = 2 * M_PI * frequency / kRate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    int n = 0;
    for (int i = skip; i < frames(); ++i, ++n) {
      const double s0 = samples[2 * i + channel] / 32768.0 + coefficient * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    if (n == 0) return 0;
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / n;
  }
};

inline Rendered render(ALCcontext* context, double seconds) {
  return {hostkit::AudioOutputDriver::render(alcGetContextsDevice(context), static_cast<int>(seconds * kRate))};
}

// Every device opened during a test is a loopback device, the session is
// fresh and the clock is stepped.
class LoopbackAudio {
 public:
  LoopbackAudio() {
    hostkit::AudioOutputDriver::useLoopback(true, kRate);
    hostkit::AudioSessionDriver::resetForTests();
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
  }
  ~LoopbackAudio() {
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::RealTime);
    hostkit::AudioOutputDriver::useLoopback(false);
  }
};

// Renders a device in display-refresh slices, serving the run loop after
// each slice as the frame loop would.
inline Rendered play(ALCdevice* device, double seconds) {
  Rendered all;
  const int slice = kRate / hostkit::Clock::kRefreshesPerSecond;
  for (int done = 0; done < seconds * kRate; done += slice) {
    auto part = hostkit::AudioOutputDriver::render(device, slice);
    all.samples.insert(all.samples.end(), part.begin(), part.end());
    hostkit::RunLoop::main().stepRefreshes(1);
  }
  return all;
}

}  // namespace testsupport

#endif

#ifndef HOSTKIT_MEDIA_AUDIOOUTPUT_H
#define HOSTKIT_MEDIA_AUDIOOUTPUT_H

#include <AL/alc.h>

#include <cstdint>
#include <vector>

namespace hostkit {

// OpenAL output devices in place of the phone's audio hardware. Normally the
// default device of OpenAL Soft (its null driver on a machine without sound:
// ALSOFT_DRIVERS is set to "null" when unset). Under the test driver every
// device opened is a loopback device, so tests can read the mixed samples.
ALCdevice* openAudioDevice();
// From now on devices open on the desktop's own output (a game shown in a
// window is heard); a driver chosen in ALSOFT_DRIVERS still wins. False when
// the desktop has nowhere to play (no sound server, no sound card): devices
// then stay on the null driver, silent, instead of failing with the sound
// libraries' complaints at each open.
bool useDesktopAudioOutput();
// Whether what the device plays is heard: false for no device and for OpenAL
// Soft's null output, which mixes for no one (the machine has no sound
// device, or ALSOFT_DRIVERS chose it). A loopback device counts as heard: a
// test reads what it mixes.
bool isHeardOutput(ALCdevice* device);
// A context on the device; a loopback device gets the render format.
ALCcontext* createAudioContext(ALCdevice* device);
void closeAudioDevice(ALCdevice* device);

// Test driver: switches the devices opened from now on to loopback devices
// rendering 16-bit stereo at `frequency`, and renders them.
class AudioOutputDriver {
 public:
  static void useLoopback(bool on, int frequency = 44100);
  // From now on no device opens, or devices open but make no context.
  enum class Failure { None, Device, Context };
  static void setFailure(Failure failure);
  // Mixes `frames` frames of the device: interleaved left, right samples.
  static std::vector<std::int16_t> render(ALCdevice* device, int frames);
};

}  // namespace hostkit

#endif

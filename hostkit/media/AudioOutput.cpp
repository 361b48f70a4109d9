/*
 * Opens, renders and closes OpenAL devices, choosing between the desktop's output, the null driver
 * and loopback devices by process-wide switches. The switches are read when a device is opened or
 * its context made, so changing them leaves existing ones as they are. Loopback devices are
 * remembered from open to close, because their contexts need a render format and only they can be
 * rendered by hand.
 */
#include "hostkit/media/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <unistd.h>
#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace hostkit {

namespace {

std::atomic<bool> g_loopback{false};
std::atomic<bool> g_desktop{false};
std::atomic<int> g_frequency{44100};
std::atomic<AudioOutputDriver::Failure> g_failure{AudioOutputDriver::Failure::None};
std::mutex g_devicesMutex;
// The devices opened as loopback and not yet closed; g_loopback may have changed since they were
// opened. Guarded by g_devicesMutex.
std::set<ALCdevice*> g_loopbackDevices;

bool exists(const std::string& path) {
  std::error_code failure;
  return std::filesystem::exists(path, failure);
}

// A sound server's socket, or a sound card's playback device.
bool desktopHasSound() {
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtimeFolder = runtime ? runtime : "/run/user/" + std::to_string(getuid());
  for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
    if (exists(runtimeFolder + socket)) return true;
  }
  std::error_code failure;
  // With an error code given, a missing folder yields an empty range instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", failure)) {
    const std::string name = entry.path().filename().string();
    // ALSA names playback devices like pcmC0D0p and capture devices like pcmC0D0c, so the last
    // letter tells them apart.
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

bool isLoopback(ALCdevice* device) {
  std::lock_guard<std::mutex> lock(g_devicesMutex);
  return g_loopbackDevices.count(device) != 0;
}

}  // namespace

ALCdevice* openAudioDevice() {
  if (g_failure == AudioOutputDriver::Failure::Device) return nullptr;
  if (g_loopback) {
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device != nullptr) {
      std::lock_guard<std::mutex> lock(g_devicesMutex);
      g_loopbackDevices.insert(device);
    }
    return device;
  }
  // Headless machines have no sound card; the null driver still mixes.
  if (!g_desktop) setenv("ALSOFT_DRIVERS", "null", 0);
  return alcOpenDevice(nullptr);
}

bool useDesktopAudioOutput() {
  if (std::getenv("ALSOFT_DRIVERS") == nullptr && !desktopHasSound()) return false;
  g_desktop = true;
  return true;
}

bool isHeardOutput(ALCdevice* device) {
  if (device == nullptr) return false;
  // The device's own name: its specifier is only the name it was opened with.
  const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  // A device that gives no name counts as heard.
  return name == nullptr || std::string(name) != "No Output";
}

ALCcontext* createAudioContext(ALCdevice* device) {
  if (device == nullptr || g_failure == AudioOutputDriver::Failure::Context) return nullptr;
  if (!isLoopback(device)) return alcCreateContext(device, nullptr);
  // Pairs of attribute and value, ended by 0. The frequency is the one set when the context is
  // made, not when the device was opened.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               g_frequency.load(),
                               0};
  return alcCreateContext(device, attributes);
}

void closeAudioDevice(ALCdevice* device) {
  if (device == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(g_devicesMutex);
    // Forgotten before it is closed: a later device could get the same address and be taken for a
    // loopback one.
    g_loopbackDevices.erase(device);
  }
  alcCloseDevice(device);
}

void AudioOutputDriver::useLoopback(bool on, int frequency) {
  g_loopback = on;
  g_frequency = frequency;
}

void AudioOutputDriver::setFailure(Failure failure) { g_failure = failure; }

std::vector<std::int16_t> AudioOutputDriver::render(ALCdevice* device, int frames) {
  std::vector<std::int16_t> samples;
  if (device == nullptr || frames <= 0 || !isLoopback(device)) return samples;
  // Two samples a frame, left and right: 512 frames need 1024 values.
  samples.resize(static_cast<size_t>(frames) * 2);
  alcRenderSamplesSOFT(device, samples.data(), frames);
  return samples;
}

}  // namespace hostkit

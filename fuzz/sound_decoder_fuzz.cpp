// The sound decoders (the wave road and the converting road) on arbitrary
// bytes, read from memory through libsndfile's virtual I/O.
#include <cstddef>
#include <cstdint>

#include "hostkit/media/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    hostkit::SoundFile file = hostkit::SoundFile::openMemory(data, size);
    hostkit::DecodedSound sound;
    if (hostkit::decodeWaveSamples(file, sound) && !sound.bytes.empty()) {
      volatile uint8_t last = sound.bytes.back();
      (void)last;
    }
  }
  hostkit::SoundFile file = hostkit::SoundFile::openMemory(data, size);
  hostkit::DecodedSound sound;
  if (hostkit::decodeConvertedSamples(file, sound)) {
    // Whole frames of 16-bit samples.
    if (sound.bytes.size() % (2 * static_cast<size_t>(sound.channels)) != 0) __builtin_trap();
  }
  return 0;
}

#ifndef HOSTKIT_MEDIA_SOUNDDECODER_H
#define HOSTKIT_MEDIA_SOUNDDECODER_H

#include <cstdint>
#include <string>
#include <vector>

#include "hostkit/media/SoundFile.h"

namespace hostkit {

// Uncompressed samples as OpenAL takes them: 8-bit unsigned or 16-bit
// native-endian signed, one or two interleaved channels.
struct DecodedSound {
  std::vector<std::uint8_t> bytes;
  int channels = 0;
  int bitsPerSample = 0;
  int frequency = 0;
};

// The audio-file road: the file's own sample bytes, taken only when it holds
// at most 2 channels of little-endian linear integer samples of 8 or 16 bits.
bool decodeWaveSamples(SoundFile& file, DecodedSound& out);
// The converting road: any file libsndfile reads, at most 2 channels,
// converted to native 16-bit samples at the file's rate.
bool decodeConvertedSamples(SoundFile& file, DecodedSound& out);

// The same from a path; a file that cannot be opened is logged.
bool decodeWaveFile(const std::string& path, DecodedSound& out);
bool decodeConvertedFile(const std::string& path, DecodedSound& out);

}  // namespace hostkit

#endif

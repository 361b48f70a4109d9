/*
 * Turns sound files into sample blocks together with the size, format and rate OpenAL needs to
 * take them. CDGetOpenALAudioData picks a decoder by extension, the decoder fills a DecodedSound,
 * and handOver copies that into a malloc block for the caller. On failure the result is null and
 * the out-parameters stay untouched.
 */
#include "CraneSound/CDOpenALSupport.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "hostkit/media/SoundDecoder.h"

namespace {

// The format sum relies on OpenAL numbering its four basic formats in a row: 16-bit stereo gives
// AL_FORMAT_MONO8 + 2 + 1, which is AL_FORMAT_STEREO16.
void* handOver(const hostkit::DecodedSound& sound, ALsizei* size, ALenum* format, ALsizei* rate) {
  // An empty sound still gets a block, so success is never null.
  void* block = std::malloc(sound.bytes.empty() ? 1 : sound.bytes.size());
  if (block == nullptr) return nullptr;
  if (!sound.bytes.empty()) std::memcpy(block, sound.bytes.data(), sound.bytes.size());
  *size = static_cast<ALsizei>(sound.bytes.size());
  *format = AL_FORMAT_MONO8 + (sound.channels == 2 ? 2 : 0) + (sound.bitsPerSample == 16 ? 1 : 0);
  *rate = sound.frequency;
  return block;
}

}  // namespace

void* CDGetOpenALAudioData(const std::string& path, ALsizei* outDataSize, ALenum* outDataFormat,
                           ALsizei* outSampleRate) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // A dot counts only after the last slash: in "a.wav/b" it belongs to the directory, so the file
  // has no extension.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (hasExtension && strcasecmp(path.c_str() + dot + 1, "wav") == 0) {
    return CDloadWaveAudioData(path, outDataSize, outDataFormat, outSampleRate);
  }
  return CDloadCafAudioData(path, outDataSize, outDataFormat, outSampleRate);
}

void* CDloadWaveAudioData(const std::string& path, ALsizei* outDataSize, ALenum* outDataFormat,
                          ALsizei* outSampleRate) {
  hostkit::DecodedSound sound;
  if (!hostkit::decodeWaveFile(path, sound)) return nullptr;
  return handOver(sound, outDataSize, outDataFormat, outSampleRate);
}

void* CDloadCafAudioData(const std::string& path, ALsizei* outDataSize, ALenum* outDataFormat,
                         ALsizei* outSampleRate) {
  hostkit::DecodedSound sound;
  if (!hostkit::decodeConvertedFile(path, sound)) return nullptr;
  return handOver(sound, outDataSize, outDataFormat, outSampleRate);
}

#include "hostkit/media/SoundDecoder.h"

#include <limits>

#include "hostkit/foundation/SystemLog.h"

namespace hostkit {

namespace {

// Containers whose samples are little-endian unless marked otherwise (RIFX).
bool littleEndianContainer(int format) {
  const int major = format & SF_FORMAT_TYPEMASK;
  const bool riff = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_W64 ||
                    major == SF_FORMAT_RF64;
  return riff && (format & SF_FORMAT_ENDMASK) != SF_ENDIAN_BIG;
}

bool plausible(const SF_INFO& info) {
  return info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames >= 0 &&
         info.frames < std::numeric_limits<int>::max() / 4;
}

SoundFile openLogged(const std::string& path) {
  SoundFile file = SoundFile::openPath(path);
  if (!file.isOpen()) systemLog("cannot decode sound file %s: %s", path.c_str(), file.error().c_str());
  return file;
}

}  // namespace

bool decodeWaveSamples(SoundFile& file, DecodedSound& out) {
  if (!file.isOpen()) return false;
  const SF_INFO& info = file.info();
  const int subtype = info.format & SF_FORMAT_SUBMASK;
  if (!plausible(info) || !littleEndianContainer(info.format)) return false;
  if (subtype != SF_FORMAT_PCM_U8 && subtype != SF_FORMAT_PCM_16) return false;
  const int bits = subtype == SF_FORMAT_PCM_U8 ? 8 : 16;
  const sf_count_t size = info.frames * info.channels * (bits / 8);
  out.bytes.resize(static_cast<size_t>(size));
  const sf_count_t read = size > 0 ? sf_read_raw(file.handle(), out.bytes.data(), size) : 0;
  out.bytes.resize(static_cast<size_t>(read > 0 ? read : 0));
  out.channels = info.channels;
  out.bitsPerSample = bits;
  out.frequency = info.samplerate;
  return true;
}

bool decodeConvertedSamples(SoundFile& file, DecodedSound& out) {
  if (!file.isOpen()) return false;
  const SF_INFO& info = file.info();
  if (!plausible(info)) return false;
  std::vector<std::int16_t> samples(static_cast<size_t>(info.frames) * info.channels);
  if (file.readShorts(samples.data(), info.frames) != info.frames) return false;
  const auto* first = reinterpret_cast<const std::uint8_t*>(samples.data());
  out.bytes.assign(first, first + samples.size() * sizeof(std::int16_t));
  out.channels = info.channels;
  out.bitsPerSample = 16;
  out.frequency = info.samplerate;
  return true;
}

bool decodeWaveFile(const std::string& path, DecodedSound& out) {
  SoundFile file = openLogged(path);
  return decodeWaveSamples(file, out);
}

bool decodeConvertedFile(const std::string& path, DecodedSound& out) {
  SoundFile file = openLogged(path);
  return decodeConvertedSamples(file, out);
}

}  // namespace hostkit

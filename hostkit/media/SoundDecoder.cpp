/*
 * Turns an open sound file into one block of samples, either as the raw bytes stored in it or
 * converted to 16 bits. Both ways check the header, read through readPieces and set the format
 * fields last. They differ on a file that holds less than its header claims: the raw way keeps
 * what was there, the converting way fails. The path versions pass on even a file that did not
 * open, and the sample functions refuse it.
 */
#include "hostkit/media/SoundDecoder.h"

#include <algorithm>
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

// The largest frame here is 2 channels x 2 bytes, so keeping frames below a quarter of the int
// range lets the byte total fit an int. Zero frames pass and give empty sound.
bool plausible(const SF_INFO& info) {
  return info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames >= 0 &&
         info.frames < std::numeric_limits<int>::max() / 4;
}

// Reads in pieces, so a header that claims more than the file holds costs
// no more memory than the file's real samples.
constexpr sf_count_t kPieceFrames = 65536;

template <typename Read>
void readPieces(sf_count_t frames, size_t frameBytes, std::vector<std::uint8_t>& out, Read read) {
  out.clear();
  // Each turn grows the buffer, reads, and trims it to what arrived; 100000 frames are read as
  // 65536 and then 34464. A short read ends the loop, and a negative result counts as nothing
  // read.
  for (sf_count_t done = 0; done < frames;) {
    const sf_count_t want = std::min(kPieceFrames, frames - done);
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(want) * frameBytes);
    const sf_count_t got = read(out.data() + at, want);
    out.resize(at + static_cast<size_t>(got > 0 ? got : 0) * frameBytes);
    if (got < want) return;
    done += got;
  }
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
  // The bytes are passed on unconverted, so other sample types cannot be taken here.
  if (subtype != SF_FORMAT_PCM_U8 && subtype != SF_FORMAT_PCM_16) return false;
  const int bits = subtype == SF_FORMAT_PCM_U8 ? 8 : 16;
  const size_t frameBytes = static_cast<size_t>(info.channels) * (bits / 8);
  // sf_read_raw counts bytes and readPieces counts frames. The division drops an incomplete last
  // frame: 10 bytes of 16-bit stereo make 2 frames.
  readPieces(info.frames, frameBytes, out.bytes, [&](std::uint8_t* at, sf_count_t frames) {
    return sf_read_raw(file.handle(), at, frames * static_cast<sf_count_t>(frameBytes)) /
           static_cast<sf_count_t>(frameBytes);
  });
  out.channels = info.channels;
  out.bitsPerSample = bits;
  out.frequency = info.samplerate;
  return true;
}

bool decodeConvertedSamples(SoundFile& file, DecodedSound& out) {
  if (!file.isOpen()) return false;
  const SF_INFO& info = file.info();
  if (!plausible(info)) return false;
  const size_t frameBytes = static_cast<size_t>(info.channels) * sizeof(std::int16_t);
  readPieces(info.frames, frameBytes, out.bytes, [&](std::uint8_t* at, sf_count_t frames) {
    // Pieces start at multiples of an even frame size, so the cast pointer stays aligned for
    // 16-bit values.
    return file.readShorts(reinterpret_cast<std::int16_t*>(at), frames);
  });
  // On this failure `out.bytes` already holds the partial samples while the other fields keep
  // their old values, so callers must heed the result.
  if (out.bytes.size() != static_cast<size_t>(info.frames) * frameBytes) return false;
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

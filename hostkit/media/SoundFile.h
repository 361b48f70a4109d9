#ifndef HOSTKIT_MEDIA_SOUNDFILE_H
#define HOSTKIT_MEDIA_SOUNDFILE_H

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hostkit {

// A sound file open for reading through libsndfile, from a path or from
// bytes in memory (kept by the caller while the file is open).
class SoundFile {
 public:
  static SoundFile openPath(const std::string& path);
  static SoundFile openMemory(const void* data, size_t size);
  ~SoundFile();
  SoundFile(SoundFile&& other) noexcept;
  SoundFile& operator=(SoundFile&&) = delete;
  SoundFile(const SoundFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Why it could not be opened (libsndfile's text).
  const std::string& error() const { return error_; }
  const SF_INFO& info() const { return info_; }
  SNDFILE* handle() const { return file_; }

  // Native 16-bit frames: up to `frames` into `out` (channels per frame).
  std::int64_t readShorts(std::int16_t* out, std::int64_t frames);
  bool seekFrame(std::int64_t frame);

 private:
  struct Memory {
    const unsigned char* data = nullptr;
    sf_count_t size = 0;
    sf_count_t position = 0;
  };
  SoundFile() = default;
  static SF_VIRTUAL_IO memoryIo();

  SNDFILE* file_ = nullptr;
  SF_INFO info_{};
  std::string error_;
  Memory* memory_ = nullptr;
};

}  // namespace hostkit

#endif

/*
 * Owns a libsndfile handle opened on a path or, through callbacks, on bytes in memory. A failed
 * open still returns an object, with a null handle and the reason in error_; reading from it gives
 * 0 frames and seeking gives false. Moving passes the handle and the memory cursor on together.
 */
#include "hostkit/media/SoundFile.h"

#include <algorithm>
#include <cstring>

namespace hostkit {

SoundFile SoundFile::openPath(const std::string& path) {
  SoundFile file;
  file.file_ = sf_open(path.c_str(), SFM_READ, &file.info_);
  // With no handle, sf_strerror tells of the latest failed open, so it must be asked before
  // another open.
  if (file.file_ == nullptr) file.error_ = sf_strerror(nullptr);
  return file;
}

SoundFile SoundFile::openMemory(const void* data, size_t size) {
  SoundFile file;
  // The cursor is on the heap because libsndfile keeps its address, which must stay the same when
  // the SoundFile is moved.
  file.memory_ = new Memory{static_cast<const unsigned char*>(data), static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io = memoryIo();
  file.file_ = sf_open_virtual(&io, SFM_READ, &file.info_, file.memory_);
  if (file.file_ == nullptr) file.error_ = sf_strerror(nullptr);
  return file;
}

SoundFile::~SoundFile() {
  // Closing comes first, as libsndfile may still use the callbacks and their cursor until then.
  if (file_ != nullptr) sf_close(file_);
  delete memory_;
}

SoundFile::SoundFile(SoundFile&& other) noexcept
    : file_(other.file_), info_(other.info_), error_(std::move(other.error_)), memory_(other.memory_) {
  // The emptied source then has nothing to close or delete in its destructor.
  other.file_ = nullptr;
  other.memory_ = nullptr;
}

std::int64_t SoundFile::readShorts(std::int16_t* out, std::int64_t frames) {
  if (file_ == nullptr || frames <= 0) return 0;
  return sf_readf_short(file_, out, frames);
}

bool SoundFile::seekFrame(std::int64_t frame) {
  // sf_seek returns the new position or -1, so a frame it cannot reach gives false.
  return file_ != nullptr && sf_seek(file_, frame, SEEK_SET) == frame;
}

SF_VIRTUAL_IO SoundFile::memoryIo() {
  SF_VIRTUAL_IO io{};
  io.get_filelen = [](void* user) { return static_cast<Memory*>(user)->size; };
  io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
    Memory* m = static_cast<Memory*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->size : 0;
    // Clamping keeps the position from 0 to size, so the remainder in `read` is never negative.
    // With 100 bytes, seeking 10 past the end stays at 100.
    m->position = std::clamp<sf_count_t>(base + offset, 0, m->size);
    return m->position;
  };
  io.read = [](void* out, sf_count_t count, void* user) -> sf_count_t {
    Memory* m = static_cast<Memory*>(user);
    // At the end this gives 0, which libsndfile takes as the end of the file.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, m->size - m->position);
    if (n > 0) std::memcpy(out, m->data + m->position, static_cast<size_t>(n));
    m->position += n;
    return n;
  };
  io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
  io.tell = [](void* user) { return static_cast<Memory*>(user)->position; };
  return io;
}

}  // namespace hostkit

/*
 * Counts each presented frame, reads its pixels at most once, and hands that one buffer to the PNG
 * writer and then to the display. The release callback runs before the buffer is filled again.
 */
#include "hostkit/gl/CaptureSink.h"

#include <cstdio>
#include <filesystem>

#include "hostkit/foundation/SystemLog.h"
#include "hostkit/media/PngWriter.h"

namespace hostkit {

CaptureSink& CaptureSink::shared() {
  static CaptureSink sink;
  return sink;
}

void CaptureSink::configure(const std::string& folder, int every) {
  folder_ = folder;
  every_ = every < 1 ? 1 : every;
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) systemLog("capture: cannot create %s: %s", folder_.c_str(), ec.message().c_str());
}

void CaptureSink::setDisplay(Display display, Release release) {
  // The outgoing display may still be reading a frame, so its own release runs before it is
  // replaced.
  if (release_) release_();
  display_ = std::move(display);
  release_ = std::move(release);
}

void CaptureSink::present(const Read& read) {
  ++frameCount_;
  // With every_ at 3, frames 3, 6 and 9 are written; the count does not restart in configure.
  const bool write = !folder_.empty() && frameCount_ % every_ == 0;
  if (!write && !keepLastFrame_ && !display_) return;
  Frame& frame = keepLastFrame_ ? lastFrame_ : unkeptFrame_;
  if (release_) release_();
  read(frame);
  if (write && !frame.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", frameCount_);
    const std::string path = (std::filesystem::path(folder_) / name).string();
    std::string error;
    if (writePng(path, {frame.width, frame.height, 4, frame.rgba.data()}, &error)) {
      // A failed write leaves the previous path in place.
      lastWrittenPath_ = path;
    } else {
      systemLog("capture: %s", error.c_str());
    }
  }
  if (display_ && !frame.empty()) display_(frame);
}

void CaptureSink::resetForTests() {
  folder_.clear();
  every_ = 1;
  keepLastFrame_ = true;
  // Comes before the frames are cleared, so the display has released them first.
  setDisplay(nullptr);
  frameCount_ = 0;
  lastFrame_ = Frame();
  unkeptFrame_ = Frame();
  lastWrittenPath_.clear();
}

}  // namespace hostkit

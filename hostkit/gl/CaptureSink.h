#ifndef HOSTKIT_GL_CAPTURESINK_H
#define HOSTKIT_GL_CAPTURESINK_H

#include <functional>
#include <string>

#include "hostkit/gl/Frame.h"

namespace hostkit {

// Where presented frames go. Keeps the last frame for tests, and when a
// folder is configured writes every K-th frame there as "frame-NNNNN.png"
// (NNNNN = the frame's number, counted from 1). Main thread only.
class CaptureSink {
 public:
  static CaptureSink& shared();

  // An empty folder stops writing; `every` below 1 counts as 1. The folder
  // is created when missing.
  void configure(const std::string& folder, int every);
  const std::string& folder() const { return folder_; }
  int every() const { return every_; }

  // Keeping the last frame costs a read-back per frame; on by default.
  void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }

  // Where every frame is shown after it is written (a desktop window); while
  // set, every frame is read. Null: none. The frame shown is read into again
  // by a later frame: `release` is called first (and before the display is
  // replaced), so a display still reading it on a thread of its own can
  // finish with it.
  using Display = std::function<void(const Frame&)>;
  using Release = std::function<void()>;
  void setDisplay(Display display, Release release = nullptr);

  // Called once per presented frame; `read` is asked for the pixels only
  // when this frame is kept, written or shown. It fills the frame it is
  // handed, whose bytes are reused from frame to frame: a frame read at the
  // size of the last allocates nothing.
  using Read = std::function<void(Frame& frame)>;
  void present(const Read& read);

  int frameCount() const { return frameCount_; }
  // Read into again by the next frame kept: a caller that keeps a frame
  // past it takes a copy.
  const Frame& lastFrame() const { return lastFrame_; }
  // The path of the last file written, empty when none.
  const std::string& lastWrittenPath() const { return lastWrittenPath_; }

  // Forgets frames and counts, stops writing, keeps last frames again, shows
  // nowhere.
  void resetForTests();

 private:
  std::string folder_;
  int every_ = 1;
  bool keepLastFrame_ = true;
  Display display_;
  Release release_;
  int frameCount_ = 0;
  Frame lastFrame_;
  // Where a frame not kept is read (written or shown only).
  Frame unkeptFrame_;
  std::string lastWrittenPath_;
};

}  // namespace hostkit

#endif

#ifndef HOSTKIT_GL_FRAMEOVERLAY_H
#define HOSTKIT_GL_FRAMEOVERLAY_H

#include <GLES/gl.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace hostkit {

class GLContext;

// A picture laid over presented frames (the drawn view kit): premultiplied
// 32-bit pixels as Cairo keeps them (ARGB in native byte order), rows top
// down, `width` x `height` pixels, `width` * 4 bytes a row.
struct OverlayImage {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;
  // Changes whenever the pixels do, so an unchanged picture is not sent again.
  std::uint64_t version = 0;
  // The part that holds anything (pixels, right and bottom excluded); only
  // it is blended, so a small toast costs a frame little.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Asked once per presented frame of the given pixel size: the picture to lay
// over it, or null for none. Main thread only.
using FrameOverlaySource = std::function<const OverlayImage*(int width, int height)>;
void setFrameOverlaySource(FrameOverlaySource source);
const FrameOverlaySource& frameOverlaySource();

// Lays overlay pictures over renderbuffers of one context's share group. It
// draws in a context of its own, so not one piece of the caller's GL state
// changes. Made and used on the thread of that context.
class OverlayPainter {
 public:
  static std::unique_ptr<OverlayPainter> create(GLContext& owner);
  ~OverlayPainter();
  OverlayPainter(const OverlayPainter&) = delete;
  OverlayPainter& operator=(const OverlayPainter&) = delete;

  // Blends `image`, stretched over the whole renderbuffer, onto it. The
  // owner's context must be current; it is current again on return.
  bool paint(GLuint renderbuffer, int width, int height, const OverlayImage& image);

 private:
  explicit OverlayPainter(std::unique_ptr<GLContext> context);
  bool upload(const OverlayImage& image);

  std::unique_ptr<GLContext> context_;
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool bgra_ = false;
  std::uint64_t uploadedVersion_ = 0;
};

}  // namespace hostkit

#endif

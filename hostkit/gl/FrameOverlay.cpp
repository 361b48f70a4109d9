#include "hostkit/gl/FrameOverlay.h"

#include <GLES/glext.h>

#include <cstring>
#include <vector>

#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/OesFramebuffer.h"

namespace hostkit {
namespace {

FrameOverlaySource& source() {
  static FrameOverlaySource overlay;
  return overlay;
}

int powerOfTwoAtLeast(int value) {
  int power = 1;
  while (power < value) power *= 2;
  return power;
}

bool hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  const size_t length = std::strlen(name);
  for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == all || at[-1] == ' ';
    const bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

// Cairo's native-order ARGB words as RGBA bytes, for drivers without BGRA
// textures.
std::vector<std::uint8_t> toRgbaBytes(const OverlayImage& image) {
  std::vector<std::uint8_t> bytes(static_cast<size_t>(image.width) * image.height * 4);
  std::uint8_t* out = bytes.data();
  const std::uint32_t* end = image.pixels + static_cast<size_t>(image.width) * image.height;
  for (const std::uint32_t* p = image.pixels; p != end; ++p, out += 4) {
    out[0] = static_cast<std::uint8_t>(*p >> 16);
    out[1] = static_cast<std::uint8_t>(*p >> 8);
    out[2] = static_cast<std::uint8_t>(*p);
    out[3] = static_cast<std::uint8_t>(*p >> 24);
  }
  return bytes;
}

// Switches to a context and back to the previous one when it goes.
class CurrentContext {
 public:
  explicit CurrentContext(GLContext* context) : previous_(GLContext::current()) {
    ok_ = GLContext::setCurrent(context);
  }
  ~CurrentContext() { GLContext::setCurrent(previous_); }
  bool ok() const { return ok_; }

 private:
  GLContext* previous_;
  bool ok_ = false;
};

}  // namespace

void setFrameOverlaySource(FrameOverlaySource overlay) { source() = std::move(overlay); }

const FrameOverlaySource& frameOverlaySource() { return source(); }

std::unique_ptr<OverlayPainter> OverlayPainter::create(GLContext& owner) {
  std::unique_ptr<GLContext> context = GLContext::create(&owner);
  if (!context) return nullptr;
  return std::unique_ptr<OverlayPainter>(new OverlayPainter(std::move(context)));
}

OverlayPainter::OverlayPainter(std::unique_ptr<GLContext> context) : context_(std::move(context)) {
  CurrentContext current(context_.get());
  if (!current.ok()) return;
  bgra_ = hasExtension("GL_EXT_texture_format_BGRA8888");
  oes().genFramebuffers(1, &framebuffer_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Texels land one to one on pixels: the nearest is exact, and cheapest.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_DITHER);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

OverlayPainter::~OverlayPainter() {
  CurrentContext current(context_.get());
  if (!current.ok()) return;
  if (texture_) glDeleteTextures(1, &texture_);
  if (framebuffer_) oes().deleteFramebuffers(1, &framebuffer_);
}

bool OverlayPainter::upload(const OverlayImage& image) {
  if (image.version == uploadedVersion_ && textureWidth_ >= image.width && textureHeight_ >= image.height) {
    return true;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  const GLenum format = bgra_ ? GL_BGRA_EXT : GL_RGBA;
  const int wantWidth = powerOfTwoAtLeast(image.width);
  const int wantHeight = powerOfTwoAtLeast(image.height);
  if (wantWidth != textureWidth_ || wantHeight != textureHeight_) {
    glTexImage2D(GL_TEXTURE_2D, 0, format, wantWidth, wantHeight, 0, format, GL_UNSIGNED_BYTE, nullptr);
    textureWidth_ = wantWidth;
    textureHeight_ = wantHeight;
  }
  if (bgra_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, format, GL_UNSIGNED_BYTE, image.pixels);
  } else {
    const std::vector<std::uint8_t> bytes = toRgbaBytes(image);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, format, GL_UNSIGNED_BYTE, bytes.data());
  }
  uploadedVersion_ = image.version;
  return glGetError() == GL_NO_ERROR;
}

bool OverlayPainter::paint(GLuint renderbuffer, int width, int height, const OverlayImage& image) {
  if (image.width <= 0 || image.height <= 0 || !image.pixels || width <= 0 || height <= 0) return false;
  if (image.left >= image.right || image.top >= image.bottom) return true;  // nothing to lay over
  // Switching contexts flushes the owner's drawing before ours reads it.
  CurrentContext current(context_.get());
  if (!current.ok() || !framebuffer_ || !texture_) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  const OesFramebuffer& f = oes();
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, renderbuffer);
  bool painted = f.checkFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES && upload(image);
  if (painted) {
    // Texture and screen edges of the used part; the picture's first row is
    // the top of the screen, GL's last.
    const GLfloat s0 = static_cast<GLfloat>(image.left) / textureWidth_;
    const GLfloat s1 = static_cast<GLfloat>(image.right) / textureWidth_;
    const GLfloat t0 = static_cast<GLfloat>(image.top) / textureHeight_;
    const GLfloat t1 = static_cast<GLfloat>(image.bottom) / textureHeight_;
    const GLfloat x0 = -1 + 2.0f * image.left / image.width, x1 = -1 + 2.0f * image.right / image.width;
    const GLfloat y0 = 1 - 2.0f * image.top / image.height, y1 = 1 - 2.0f * image.bottom / image.height;
    const GLfloat vertices[] = {x0, y0, x1, y0, x0, y1, x1, y1};
    const GLfloat coordinates[] = {s0, t0, s1, t0, s0, t1, s1, t1};
    glViewport(0, 0, width, height);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    painted = glGetError() == GL_NO_ERROR;
  }
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, 0);
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
  return painted;
}

}  // namespace hostkit

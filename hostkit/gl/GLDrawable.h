#ifndef HOSTKIT_GL_GLDRAWABLE_H
#define HOSTKIT_GL_GLDRAWABLE_H

#include <string>

namespace hostkit {

// Colour formats a drawable can ask for.
extern const char* const kColorFormatRGBA8;   // "EAGLColorFormatRGBA8"
extern const char* const kColorFormatRGB565;  // "EAGLColorFormat565"

// The layer a GL view draws into: its size in points, its scale and the
// properties of the colour buffer made from it. Storage made from it has
// (points x scale) pixels.
class GLDrawable {
 public:
  void setBounds(double widthPoints, double heightPoints);
  double width() const { return width_; }
  double height() const { return height_; }

  void setContentsScale(double scale) { contentsScale_ = scale > 0 ? scale : 1.0; }
  double contentsScale() const { return contentsScale_; }

  int pixelWidth() const;
  int pixelHeight() const;

  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool isOpaque() const { return opaque_; }

  void setRetainedBacking(bool retained) { retainedBacking_ = retained; }
  bool retainedBacking() const { return retainedBacking_; }

  void setColorFormat(const std::string& format) { colorFormat_ = format; }
  const std::string& colorFormat() const { return colorFormat_; }

 private:
  double width_ = 0;
  double height_ = 0;
  double contentsScale_ = 1.0;
  bool opaque_ = false;
  bool retainedBacking_ = false;
  std::string colorFormat_ = kColorFormatRGBA8;
};

}  // namespace hostkit

#endif

#ifndef FRAMEWORK_DISPLAY_CCTEXTURE2DMUTABLE_H
#define FRAMEWORK_DISPLAY_CCTEXTURE2DMUTABLE_H

#include <vector>

#include "crane2d/textures/CCTexture2D.h"

namespace vortlane {

// A texture that keeps its pixels in memory to read, change and upload
// again. Handles RGBA8888, RGB565, A8, RGBA4444 and RGB5A1.
class CCTexture2DMutable : public crane2d::CCTexture2D {
 public:
  CCTexture2DMutable() = default;

  // Keeps a copy of the pixels as the texture's buffer.
  bool initWithData(const void* data, crane2d::CCTexture2DPixelFormat format, unsigned int pixelsWide,
                    unsigned int pixelsHigh, const crane2d::CCSize& contentSize);
  bool initWithImage(crane2d::CCImage* image);
  bool initWithImage(crane2d::CCImage* image, crane2d::ccResolutionType resolution);

  // Transparent black outside the content or without pixels.
  crane2d::ccColor4B pixelAt(const crane2d::CCPoint& point) const;
  bool setPixelAt(const crane2d::CCPoint& point, const crane2d::ccColor4B& color);
  void apply();
  void greyScale();

  const void* getTexData() const { return m_data.empty() ? nullptr : m_data.data(); }
  void setTexData(const void* data);
  bool isDirty() const { return m_bDirty; }

 private:
  // Offset of a pixel, or -1 when it is outside the content (in pixels).
  long offsetOf(const crane2d::CCPoint& point) const;

  std::vector<unsigned char> m_data;
  unsigned int m_uBytesPerPixel = 0;
  bool m_bDirty = false;
};

}  // namespace vortlane

#endif

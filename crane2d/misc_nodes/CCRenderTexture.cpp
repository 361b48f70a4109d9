/*
 * Redirects GL drawing into a texture and reads its pixels back. Init attaches a new texture to a
 * framebuffer and hands it to a child sprite that shows it. begin saves the bound framebuffer,
 * matrix and scissor state in one set of members and end puts them back, so the two must be paired
 * before the same object begins again. Read-back runs its own begin and end, and end can call it
 * in turn to refresh the rebuild record.
 */
#include "crane2d/misc_nodes/CCRenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crane2d/CCConfiguration.h"
#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/support/ccUtils.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/gl/OesFramebuffer.h"

namespace crane2d {

namespace {

GLint boundFramebuffer() {
  GLint name = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &name);
  return name;
}

int drawing = 0;

// Pixels for a size in points; a fractional scale rounds up.
int toPixels(int points, float scale) {
  // 101 points at a scale of 1.5 make 151.5, so the result is 152 and the last partial pixel still
  // has room.
  return static_cast<int>(std::ceil(static_cast<double>(points) * scale));
}

}  // namespace

CCRenderTexture::CCRenderTexture() = default;

CCRenderTexture::~CCRenderTexture() {
  // The rebuild record points into the cached image: drop it first.
  if (m_pUITextureImage && m_pTexture) VolatileTexture::removeTexture(m_pTexture);
  // The sprite holds the texture since init gave up its own reference, so the texture may be freed
  // here and must not be used below.
  removeAllChildrenWithCleanup(true);
  if (m_uFBO && hostkit::oes().loaded) hostkit::oes().deleteFramebuffers(1, &m_uFBO);
}

CCRenderTexture* CCRenderTexture::renderTextureWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format) {
  CCRenderTexture* made = new CCRenderTexture();
  if (!made->initWithWidthAndHeight(w, h, format)) {
    made->release();
    return nullptr;
  }
  made->autorelease();
  return made;
}

CCRenderTexture* CCRenderTexture::renderTextureWithWidthAndHeight(int w, int h) {
  return renderTextureWithWidthAndHeight(w, h, kCCTexture2DPixelFormat_RGBA8888);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat format) {
  if (CCConfiguration::sharedConfiguration()->getGlesVersion() < GLES_VER_1_1) return false;
  const hostkit::OesFramebuffer& fb = hostkit::oes();
  if (!fb.loaded || w <= 0 || h <= 0) return false;
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  const int pw = toPixels(w, scale), ph = toPixels(h, scale);
  const GLint maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
  const unsigned long potW = ccNextPOT(static_cast<unsigned long>(pw));
  const unsigned long potH = ccNextPOT(static_cast<unsigned long>(ph));
  // The rounded-up sizes are what GL allocates, so they are the ones checked: 600 pixels need a
  // 1024 texture. A reported maximum of 0 skips the check.
  if (maxSize > 0 && (potW > static_cast<unsigned long>(maxSize) || potH > static_cast<unsigned long>(maxSize))) {
    return false;
  }
  // The framebuffer in use need not be number 0, so its name is asked for and bound again once the
  // new one has been set up or refused.
  m_nOldFBO = boundFramebuffer();
  m_ePixelFormat = format;
  std::vector<unsigned char> zeros(potW * potH * 4, 0);
  CCTexture2D* texture = new CCTexture2D();
  if (!texture->initWithData(zeros.data(), format, static_cast<unsigned int>(potW), static_cast<unsigned int>(potH),
                             CCSize(static_cast<float>(pw), static_cast<float>(ph)))) {
    texture->release();
    return false;
  }
  m_pTexture = texture;

  fb.genFramebuffers(1, &m_uFBO);
  fb.bindFramebuffer(GL_FRAMEBUFFER_OES, m_uFBO);
  fb.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_pTexture->getName(), 0);
  // On failure the framebuffer name stays in m_uFBO for the destructor to delete. The texture is
  // released here because no sprite holds it yet.
  if (fb.checkFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
    m_pTexture->release();
    m_pTexture = nullptr;
    fb.bindFramebuffer(GL_FRAMEBUFFER_OES, m_nOldFBO);
    return false;
  }

  m_pTexture->setAliasTexParameters();
  m_pSprite = CCSprite::spriteWithTexture(m_pTexture);
  m_pTexture->release();  // the sprite holds it
  // GL stores the bottom row first while a sprite shows the first row at the top, so the sprite is
  // mirrored to stand upright.
  m_pSprite->setScaleY(-1);
  addChild(m_pSprite);
  m_pSprite->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
  fb.bindFramebuffer(GL_FRAMEBUFFER_OES, m_nOldFBO);
  return true;
}

void CCRenderTexture::begin() {
  if (!m_pTexture) return;
  glPushMatrix();
  const CCSize texSize = m_pTexture->getContentSizeInPixels();
  const CCSize size = CCDirector::sharedDirector()->getDisplaySizeInPixels();
  // The extra projection makes up for the changed viewport, so shapes keep their pixel size. With
  // a display 480 wide and a texture 240 wide the ratio is 2, the x range is -0.5 to 0.5, and the
  // current matrix is scaled by 2 for a viewport half as wide.
  const float widthRatio = size.width / texSize.width;
  const float heightRatio = size.height / texSize.height;
  glOrthof(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio, -1, 1);
  glViewport(0, 0, static_cast<GLsizei>(texSize.width), static_cast<GLsizei>(texSize.height));
  m_nOldFBO = boundFramebuffer();
  hostkit::oes().bindFramebuffer(GL_FRAMEBUFFER_OES, m_uFBO);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  m_bOldScissorTest = glIsEnabled(GL_SCISSOR_TEST);
  glGetIntegerv(GL_SCISSOR_BOX, m_aOldScissorBox);
  glDisable(GL_SCISSOR_TEST);
  ++drawing;
}

int CCRenderTexture::drawingDepth() { return drawing; }

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
  if (!m_pTexture) return;
  begin();
  GLfloat previous[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void CCRenderTexture::end(bool keepRecord) {
  if (!m_pTexture) return;
  hostkit::oes().bindFramebuffer(GL_FRAMEBUFFER_OES, m_nOldFBO);
  // The guard keeps an end without a begin from driving the shared count below 0.
  if (drawing > 0) --drawing;
  glScissor(m_aOldScissorBox[0], m_aOldScissorBox[1], m_aOldScissorBox[2], m_aOldScissorBox[3]);
  if (m_bOldScissorTest) glEnable(GL_SCISSOR_TEST);
  glPopMatrix();
  const CCSize size = CCDirector::sharedDirector()->getDisplaySizeInPixels();
  glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
  if (!keepRecord) return;
  // The old image stays the record until a new one has been read.
  auto image = std::make_unique<CCImage>();
  // Reading binds the framebuffer again through begin, so it must wait until this pass is closed.
  // It finishes with end(false), which stops the two methods from calling each other forever.
  if (!getUIImageFromBuffer(image.get(), 0, 0, 0, 0)) return;
  m_pUITextureImage = std::move(image);
  VolatileTexture::addDataTexture(m_pTexture, m_pUITextureImage->getData(), kCCTexture2DPixelFormat_RGBA8888,
                                  m_pTexture->getContentSizeInPixels());
}

void CCRenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end(false);
}

bool CCRenderTexture::getUIImageFromBuffer(CCImage* image, int x, int y, int width, int height) {
  if (!image || !m_pTexture) return false;
  const CCSize size = m_pTexture->getContentSizeInPixels();
  const int tw = static_cast<int>(size.width), th = static_cast<int>(size.height);
  if (x < 0 || y < 0 || width < 0 || height < 0 || x >= tw || y >= th) return false;
  // Both zero means all that is left from x and y on; a single zero is refused.
  if ((width == 0) != (height == 0)) return false;
  // Compared as differences so large sizes cannot overflow.
  const int savedW = (width == 0 || width > tw - x) ? tw - x : width;
  // With th 100, y 80 and a height of 50, only 20 rows are left, so 20 are kept.
  const int savedH = (height == 0 || height > th - y) ? th - y : height;
  const unsigned long readW = ccNextPOT(static_cast<unsigned long>(tw));
  const unsigned long readH = ccNextPOT(static_cast<unsigned long>(th));
  const unsigned long maxSize = static_cast<unsigned long>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
  if (readW == 0 || readH == 0 || readW > maxSize || readH > maxSize) return false;

  // The whole power-of-two texture is read, padding included, so the row stride below is readW and
  // not the visible width.
  std::vector<unsigned char> read(readW * readH * 4);
  begin();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(readW), static_cast<GLsizei>(readH), GL_RGBA, GL_UNSIGNED_BYTE,
               read.data());
  end(false);

  const size_t rowBytes = static_cast<size_t>(savedW) * 4;
  std::vector<unsigned char> out(rowBytes * static_cast<size_t>(savedH));
  for (int i = 0; i < savedH; ++i) {
    // Rows are taken in reverse because GL gives the bottom one first. With y 0, savedH 3, x 5 and
    // readW 128, the first output row starts at pixel 2 * 128 + 5 = 261, which is byte 1044.
    const size_t from = (static_cast<size_t>(y + savedH - 1 - i) * readW + static_cast<size_t>(x)) * 4;
    std::copy_n(read.data() + from, rowBytes, out.data() + static_cast<size_t>(i) * rowBytes);
  }
  return image->initWithImageData(out.data(), static_cast<int>(out.size()), kCCImageFormatRawData, savedW, savedH,
                                  8);
}

bool CCRenderTexture::saveBuffer(const char* path, int x, int y, int width, int height) {
  if (!path) return false;
  CCImage image;
  return getUIImageFromBuffer(&image, x, y, width, height) && image.saveToFile(path, true);
}

bool CCRenderTexture::saveBuffer(int, const char* name, int x, int y, int width, int height) {
  if (!name) return false;
  // The name is appended as it is, with no separator put in between.
  const std::string path = CCFileUtils::getWriteablePath() + name;
  return saveBuffer(path.c_str(), x, y, width, height);
}

}  // namespace crane2d

/*
 * Gives a test a GL context, a 64 x 64 framebuffer and ways to draw a texture and read the result
 * back. SetUp makes the shared context current before it creates and binds the framebuffer, since
 * GL objects need a current context. The full drawTexture clears through beginFrame, draws one
 * rectangle and returns the pixels, which at and expectNear then examine.
 */
#include "tests/support/crane2d/GLFixture.h"

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "hostkit/gl/GLContext.h"

namespace testsupport {
namespace {

hostkit::GLContext* sharedContext() {
  // The initialiser runs once per process, so a failed creation is remembered as null: its message
  // appears once, and later tests stop at the null check in SetUp.
  static std::unique_ptr<hostkit::GLContext> context = [] {
    std::string error;
    auto made = hostkit::GLContext::create(nullptr, &error);
    if (!made) ADD_FAILURE() << "no GL context: " << error;
    return made;
  }();
  return context.get();
}

}  // namespace

void GLFixture::SetUp() {
  ASSERT_NE(sharedContext(), nullptr);
  ASSERT_TRUE(hostkit::GLContext::setCurrent(sharedContext()));
  m_framebuffer = std::make_unique<hostkit::OffscreenFramebuffer>(kSize, kSize, false);
  ASSERT_TRUE(m_framebuffer->isComplete());
  m_framebuffer->bind();
  crane2d::CCDirector::sharedDirector();  // its pool catches released objects
}

void GLFixture::TearDown() {
  // Emptied while the context is still current, so engine objects that die here can still make GL
  // calls.
  crane2d::CCPoolManager::getInstance()->pop();
  m_framebuffer.reset();
}

hostkit::Frame GLFixture::drawTexture(GLuint name, float maxS, float maxT, int w, int h) {
  beginFrame(0.2f, 0.4f, 0.6f, 0.8f);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Modulating by opaque white yields the texel unchanged; the colour array is off below so that
  // this colour applies.
  glColor4f(1, 1, 1, 1);

  // GL's y axis points up, so w = 16, h = 8 covers x 0..16 and y 56..64.
  const float top = kSize, bottom = static_cast<float>(kSize - h), right = static_cast<float>(w);
  const GLfloat vertices[] = {0, top, right, top, 0, bottom, right, bottom};
  const GLfloat coords[] = {0, 0, maxS, 0, 0, maxT, maxS, maxT};
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, vertices);
  glTexCoordPointer(2, GL_FLOAT, 0, coords);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // GL holds an error until it is read, so this also catches one raised by an earlier call.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  return m_framebuffer->read();
}

void GLFixture::beginFrame(float r, float g, float b, float a) {
  m_framebuffer->bind();
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0, kSize, 0, kSize, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
}

hostkit::Frame GLFixture::drawTexture(crane2d::CCTexture2D* texture) {
  texture->setAliasTexParameters();
  return drawTexture(texture->getName(), texture->getMaxS(), texture->getMaxT());
}

Rgba GLFixture::at(const hostkit::Frame& frame, int x, int y) {
  const auto p = frame.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void GLFixture::expectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(actual[c], expected[c], tolerance)
        << "channel " << c << " of (" << actual[0] << "," << actual[1] << "," << actual[2] << "," << actual[3] << ")";
}

}  // namespace testsupport

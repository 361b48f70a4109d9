// The GL capability probe on Mesa and the notification centre.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <string>
#include <vector>

#include "crane2d/CCConfiguration.h"
#include "crane2d/support/CCNotificationCenter.h"
#include "hostkit/gl/GLContext.h"

using namespace crane2d;

namespace testsupport {
namespace {

// Asks the driver directly and then compares the shared configuration with its answers. The
// optional capabilities are checked against the driver's own extension string, not fixed values,
// so they may differ between Mesa builds; the framebuffer extension is required and PVRTC must be
// absent.
TEST(CCConfigurationTest, MesaIsGles11WithTruthfulExtensions) {
  auto context = hostkit::GLContext::create();
  ASSERT_NE(context, nullptr);
  // glGetString needs a current context. Without one it may return null, from which the strings
  // below cannot be built, hence the ASSERTs.
  ASSERT_TRUE(hostkit::GLContext::setCurrent(context.get()));
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
  // the Mesa version after it open.
  ASSERT_EQ(version.rfind("OpenGL ES-CM 1.1", 0), 0u) << version;

  CCConfiguration* config = CCConfiguration::sharedConfiguration();
  EXPECT_EQ(config, CCConfiguration::sharedConfiguration());
  EXPECT_EQ(config->getGlesVersion(), GLES_VER_1_1);
  EXPECT_FALSE(config->isSupportsPVRTC());
  EXPECT_GE(config->getMaxTextureSize(), 1024);
  EXPECT_GE(config->getMaxModelviewStackDepth(), 16);
  EXPECT_EQ(config->getOSVersion(), 0u);
  EXPECT_TRUE(config->checkForGLExtension("GL_OES_framebuffer_object"));
  EXPECT_FALSE(config->checkForGLExtension("GL_IMG_texture_compression_pvrtc"));
  EXPECT_EQ(config->isSupportsNPOT(), extensions.find("GL_APPLE_texture_2D_limited_npot") != std::string::npos);
  EXPECT_EQ(config->isSupportsBGRA8888(), extensions.find("GL_IMG_texture_format_BGRA888") != std::string::npos);
  EXPECT_EQ(config->isSupportsDiscardFramebuffer(),
            extensions.find("GL_EXT_discard_framebuffer") != std::string::npos);
  // The context is made non-current before `context` goes out of scope and destroys it.
  hostkit::GLContext::setCurrent(nullptr);
}

TEST(CCConfigurationTest, ExtensionsOutliveTheContextTheyWereReadFrom) {
  auto first = hostkit::GLContext::create();
  ASSERT_TRUE(hostkit::GLContext::setCurrent(first.get()));
  // Fetched while the first context is still current, as the configuration may query GL when it is
  // created.
  CCConfiguration* config = CCConfiguration::sharedConfiguration();
  hostkit::GLContext::setCurrent(nullptr);
  first.reset();  // the driver frees its extension string here

  auto second = hostkit::GLContext::create();
  ASSERT_TRUE(hostkit::GLContext::setCurrent(second.get()));
  // The first context is gone by now, so a configuration that kept just the driver's pointer would
  // search freed memory. It has to own a copy of the text.
  EXPECT_TRUE(config->checkForGLExtension("GL_OES_framebuffer_object"));
  EXPECT_FALSE(config->checkForGLExtension("GL_IMG_texture_compression_pvrtc"));
  hostkit::GLContext::setCurrent(nullptr);
}

TEST(CCConfigurationTest, VersionTextClassification) {
  // A text can hold two version numbers: "OpenGL ES 2.0 build1.0" contains "2.0 " with a space
  // after it and a bare "1.0" at the end, and the spaced form wins. Unknown versions, empty text
  // and null all give GLES_VER_INVALID.
  const struct {
    const char* text;
    CCGlesVersion version;
  } cases[] = {
      {"OpenGL ES-CM 1.1 Mesa 22.3.6", GLES_VER_1_1},
      {"OpenGL ES-CM 1.0 Apple", GLES_VER_1_0},
      {"OpenGL ES 2.0 IMGSGX", GLES_VER_2_0},
      {"OpenGL ES 2.0 build1.0", GLES_VER_2_0},  // spaced forms are tested first
      {"OpenGL ES-CM 1.1", GLES_VER_1_1},        // bare form at the end
      {"1.0", GLES_VER_1_0},
      {"OpenGL ES 3.2", GLES_VER_INVALID},
      {"", GLES_VER_INVALID},
      {nullptr, GLES_VER_INVALID},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CCConfiguration::glesVersionFromText(c.text), c.version) << (c.text ? c.text : "(null)");
  }
}

// Writes one entry per delivery into a log owned by the test, such as "a:object" or "a:null"
// depending on the payload, so a single comparison covers who was called, in which order and with
// what.
class Listener : public CCObject {
 public:
  explicit Listener(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
  void onNotice(CCObject* object) {
    log_->push_back(name_ + (object ? ":object" : ":null"));
  }
  // Changes the observer list while the centre is still delivering. `other` must be set before the
  // post.
  void onNoticeRemovingOther(CCObject*) {
    log_->push_back(name_ + ":removes");
    CCNotificationCenter::sharedNotifCenter()->removeObserver(other, "EVT");
  }
  Listener* other = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class NotificationCenterTest : public ::testing::Test {
 protected:
  // The centre is a singleton, so registrations left by one test would otherwise receive the posts
  // of the next.
  void TearDown() override { CCNotificationCenter::purgeNotifCenter(); }
  std::vector<std::string> log_;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatExactNameInOrder) {
  Listener a(&log_, "a"), b(&log_, "b");
  CCNotificationCenter* center = CCNotificationCenter::sharedNotifCenter();
  // The cast makes this a member pointer of the base class; it may be called only on an object
  // that really is a Listener.
  const auto notice = static_cast<SEL_CallFuncO>(&Listener::onNotice);
  center->addObserver(&a, notice, "EVT");
  center->addObserver(&b, notice, "EVT");
  center->addObserver(&a, notice, "EVT");  // not twice
  center->addObserver(&b, notice, "EVT_OTHER");
  // Each of these three calls lacks the observer, the selector or the name, and must register
  // nothing.
  center->addObserver(nullptr, notice, "EVT");
  center->addObserver(&a, nullptr, "EVT");
  center->addObserver(&a, notice, nullptr);

  CCObject payload;
  center->postNotification("EVT", &payload);
  center->postNotification("EVT");
  // A different case, a mere prefix and a null name reach nobody.
  center->postNotification("evt");
  center->postNotification("EV");
  center->postNotification(nullptr);
  // Two posts to two observers give four entries; had the repeated registration of `a` counted,
  // there would be six.
  EXPECT_EQ(log_, (std::vector<std::string>{"a:object", "b:object", "a:null", "b:null"}));

  log_.clear();
  center->removeObserver(&a, "EVT");
  // Removing an observer that is no longer registered has no effect.
  center->removeObserver(&a, "EVT");
  center->postNotification("EVT");
  center->postNotification("EVT_OTHER");
  // One entry comes from "EVT" and one from "EVT_OTHER": removing `a` touches neither registration
  // of `b`.
  EXPECT_EQ(log_, (std::vector<std::string>{"b:null", "b:null"}));
}

TEST_F(NotificationCenterTest, PostWithoutObserversAndAfterPurgeDoesNothing) {
  CCNotificationCenter::sharedNotifCenter()->postNotification("nobody");
  Listener a(&log_, "a");
  CCNotificationCenter::sharedNotifCenter()->addObserver(&a, static_cast<SEL_CallFuncO>(&Listener::onNotice), "EVT");
  CCNotificationCenter::purgeNotifCenter();
  // A second purge finds no centre and must do nothing.
  CCNotificationCenter::purgeNotifCenter();
  CCNotificationCenter::sharedNotifCenter()->postNotification("EVT");
  EXPECT_TRUE(log_.empty()) << "a purged centre comes back empty";
}

TEST_F(NotificationCenterTest, ObserverRemovingAnotherDuringAPostIsSafe) {
  Listener a(&log_, "a"), b(&log_, "b");
  a.other = &b;
  CCNotificationCenter* center = CCNotificationCenter::sharedNotifCenter();
  center->addObserver(&a, static_cast<SEL_CallFuncO>(&Listener::onNoticeRemovingOther), "EVT");
  center->addObserver(&b, static_cast<SEL_CallFuncO>(&Listener::onNotice), "EVT");
  center->postNotification("EVT");
  center->postNotification("EVT");
  // `a` runs first and removes `b`, yet `b` still gets the first post, so delivery goes by the
  // observers present when the post began. The second post finds `a` alone, and its repeated
  // removal of `b` is harmless.
  EXPECT_EQ(log_, (std::vector<std::string>{"a:removes", "b:null", "a:removes"}));
}

}  // namespace
}  // namespace testsupport

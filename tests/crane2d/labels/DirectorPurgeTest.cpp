// What the director's purges drop: the bitmap-font cache first, then the
// sprite frames and textures nothing uses; the whole purge drops every cache,
// then the user defaults (flushed) and the notification centre, in that order.
#include <gtest/gtest.h>
#include <libxml/globals.h>
#include <libxml/tree.h>

#include <cstring>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/label_nodes/CCBMFontConfiguration.h"
#include "crane2d/label_nodes/CCLabelBMFont.h"
#include "crane2d/support/CCNotificationCenter.h"
#include "crane2d/support/CCUserDefault.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/LibraryOnDemand.h"
#include "tests/crane2d/labels/FontFixtures.h"
#include "tests/support/crane2d/RenderReadback.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

using namespace crane2d;

using testsupport::fontFile;

// Reaches the purge that ending the director runs on its next frame.
class PurgingDirector : public CCDisplayLinkDirector {
 public:
  using CCDirector::purgeDirector;
};

// Whether the notification centre stood each time the user defaults' document
// was freed, which happens inside their purge.
std::vector<bool> centreStoodAtDefaultsFree;

// Called once per freed node, so it filters for the root element: freeing one defaults document
// then adds exactly one entry, however many keys it holds. A null from existingNotifCenter() is
// recorded as false, meaning the centre had already gone.
void recordDefaultsFree(xmlNodePtr node) {
  // The type is tested first because libxml2 also passes documents, attributes and text nodes
  // through this hook, and a document's name can be null, which strcmp must not get.
  if (node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), "userDefaultRoot") == 0)
    centreStoodAtDefaultsFree.push_back(CCNotificationCenter::existingNotifCenter() != nullptr);
}

// libxml2 calls a hook for each node it frees while one is set.
class DefaultsFreeWatch {
 public:
  // Looks the hook setter up by name at run time. library_ is declared before setHook_ and so is
  // ready when the lookup runs. A failed lookup leaves setHook_ null, no hook is set, and
  // watching() tells the test so.
  DefaultsFreeWatch()
      : library_("libxml2.so.2"),
        setHook_(library_.function<xmlDeregisterNodeFunc(xmlDeregisterNodeFunc)>("xmlDeregisterNodeDefault")) {
    // The list is a global, so entries from an earlier watch are dropped before the new hook can
    // add any.
    centreStoodAtDefaultsFree.clear();
    // The setter returns the hook it replaces, which is kept for the destructor to put back.
    if (setHook_ != nullptr) previous_ = setHook_(&recordDefaultsFree);
  }
  // Without this, later XML frees in the same process would go on adding to the list.
  ~DefaultsFreeWatch() {
    if (setHook_ != nullptr) setHook_(previous_);
  }
  bool watching() const { return setHook_ != nullptr; }

 private:
  hostkit::LibraryOnDemand library_;
  xmlDeregisterNodeFunc (*setHook_)(xmlDeregisterNodeFunc);
  xmlDeregisterNodeFunc previous_ = nullptr;
};

class DirectorPurgeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::ensureGLView()); }
  void TearDown() override { testsupport::drainPool(); }
};

// The extra reference on the configuration keeps its memory occupied through the purge. A freshly
// parsed one can't then land at the same address, so comparing pointers is enough to show that the
// cache was emptied.
TEST_F(DirectorPurgeTest, CachedDataDropsFontsAndWhatNothingUses) {
  const std::string font = fontFile("blocks.fnt");
  CCBMFontConfiguration* held = FNTConfigLoadFile(font.c_str());
  held->retain();
  // Retained so that it outlives the drain below and still uses its page texture, blocks.png, when
  // the purge runs.
  CCLabelBMFont* label = CCLabelBMFont::labelWithString("a", font.c_str());
  label->retain();
  CCTextureCache* textures = CCTextureCache::sharedTextureCache();
  textures->addImage(fontFile("digits.png").c_str());
  // Drained before the purge, so that a reference still waiting in the pool can't make digits.png
  // look used.
  testsupport::drainPool();

  CCDirector::sharedDirector()->purgeCachedData();
  EXPECT_NE(FNTConfigLoadFile(font.c_str()), held) << "parsed afresh";
  EXPECT_EQ(textures->textureForKey(fontFile("digits.png").c_str()), nullptr) << "unused";
  EXPECT_NE(textures->textureForKey(fontFile("blocks.png").c_str()), nullptr) << "the label's page is in use";
  label->release();
  held->release();
}

TEST_F(DirectorPurgeTest, PurgeDropsTheCachesTheUserDefaultsAndTheNotificationCentre) {
  const std::string font = fontFile("blocks.fnt");
  CCBMFontConfiguration* held = FNTConfigLoadFile(font.c_str());
  held->retain();
  CCTextureCache::sharedTextureCache()->addImage(fontFile("blocks.png").c_str());
  const testsupport::ScratchFolder writable("director-purge");
  // Set before the user defaults are first touched here, so that "kept" is written under the
  // scratch folder.
  hostkit::Bundle::mainBundle().setDocumentsPath(writable.path());
  CCUserDefault::sharedUserDefault()->setIntegerForKey("kept", 3);
  // Called for its side effect: the centre has to exist before the purge, or the hook would record
  // false whatever the order.
  CCNotificationCenter::sharedNotifCenter();

  const DefaultsFreeWatch watch;
  ASSERT_TRUE(watch.watching());

  PurgingDirector director;
  director.init();
  director.purgeDirector();
  // Read before the defaults are purged again below, which would add a second entry.
  EXPECT_EQ(centreStoodAtDefaultsFree, std::vector<bool>{true})
      << "the user defaults go before the notification centre";
  EXPECT_NE(FNTConfigLoadFile(font.c_str()), held);
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(fontFile("blocks.png").c_str()), nullptr);
  // Has to come before sharedUserDefault(), which creates the instance again. The 3 read back next
  // can only come from the file, as the fallback given is 0.
  EXPECT_EQ(CCUserDefault::existingUserDefault(), nullptr);
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("kept", 0), 3) << "flushed by the purge";
  // Drops the instance the read has just created, while the scratch folder still exists.
  CCUserDefault::purgeSharedUserDefault();
  EXPECT_EQ(CCNotificationCenter::existingNotifCenter(), nullptr);
  held->release();
}

}  // namespace

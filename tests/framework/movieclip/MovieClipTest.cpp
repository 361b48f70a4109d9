/*
 * Plays movie clips built from fixture animation data and checks frame stepping, script callbacks,
 * tweening, layering, child reuse and lookup by tag path. The fixture opens a GL view, installs a
 * recording script engine and loads the animations, in that order. Tests then put clips on stage
 * and move time by passing seconds to the static upateAllFrame, or jump with the goto calls, and
 * read back frame indexes, children and recorded calls. Clips on stage are held by the fixture
 * until teardown, which must free them while the engine is still installed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/particle_nodes/CCParticleSystem.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "framework/display/text/VLInputTextNode.h"
#include "framework/display/text/VLNumberTextNode.h"
#include "framework/display/text/VLTextNode.h"
#include "framework/movieclip/VLMovieClip.h"
#include "framework/movieclip/VLMovieClipFactory.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"
#include "tests/support/crane2d/SharedGLView.h"
#include "tests/support/framework/AnimFolder.h"

using namespace crane2d;
using namespace vortlane;

namespace {

// Runs a test's code for each movie-clip callback.
class ClipEngine : public testsupport::RecordingScriptEngine {
 public:
  // Left empty, callbacks are just recorded. A handler that captures locals by reference outlives
  // the test body, so no clip may advance after the body returns.
  std::function<void(VLMovieClip*, int)> onClip;
  // The call is recorded before the handler runs, so counts include a call whose handler jumps or
  // stops the clip. The function id lands in field b.
  bool executeVLMovieclipCallback(VLScriptTargetID target, int function, VLMovieClip* clip) override {
    calls.push_back({"clip", target, function, 0, ""});
    if (onClip) onClip(clip, function);
    return true;
  }
};

class MovieClips : public AnimFolder {
 protected:
  // The manager's reference keeps the engine alive after the release here, so m_engine is a
  // borrowed pointer, good until teardown clears the manager. If no GL view can be made, the fatal
  // assertion ends the setup and the test body is skipped.
  void SetUp() override {
    AnimFolder::SetUp();
    ASSERT_TRUE(testsupport::ensureGLView());
    m_engine = new ClipEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
    m_engine->release();
    loadAll();
  }
  // The order matters: clips leave the stage and lose the test's reference, the pool then frees
  // them, and the engine goes last so that callbacks dropped by dying clips can still be
  // unregistered with it.
  void TearDown() override {
    for (VLMovieClip* clip : m_held) {
      clip->onExit();
      clip->release();
    }
    testsupport::drainPool();
    CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
  }

  // A clip on stage, held by the test.
  VLMovieClip* onStage(const char* name) {
    // An unknown name gives null and nothing is held. Otherwise the retain keeps the clip through
    // a pool drain in mid-test, and onEnter makes it running, without which upateAllFrame would
    // not move it.
    VLMovieClip* clip = VLMovieClipFactory::getMovieClipByName(name);
    if (!clip) return nullptr;
    clip->retain();
    clip->onEnter();
    m_held.push_back(clip);
    return clip;
  }

  // The path is a chain of tag names joined by dots; null comes back when a step is missing.
  static CCNode* child(VLSimpleSprite* sprite, const char* path) { return sprite->getChildByLongTagStr(path); }

  ClipEngine* m_engine = nullptr;
  std::vector<VLMovieClip*> m_held;
};

// A slice is the float 1/60 widened to double, about 0.0166666675, slightly more than a true
// sixtieth. Five of them use 0.0833333377 of the 0.1 seconds, and the 0.0166666623 left is worth
// 0.9999997 of a frame, so frame 6 is not reached.
TEST_F(MovieClips, ADeltaOfATenthIsSixSlices) {
  VLMovieClip* clip = onStage("counter");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->getIsPlaying());
  std::vector<int> shown;
  for (int f = 0; f < 10; ++f) clip->setLuaCallbackAtFrame(f, 1000, 10 + f);
  // The handler reads the index from the clip, which shows that the clip has already moved to the
  // new frame when its callback runs.
  m_engine->onClip = [&](VLMovieClip* c, int) { shown.push_back(c->getCurrentFrameIndex()); };
  VLMovieClip::upateAllFrame(0.1);
  // Five full slices show frames 1 to 5; the sixth is a little short of a frame.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_LT(clip->getFrameAccumulator(), 1.0f);
  EXPECT_NEAR(clip->getFrameAccumulator(), 60 * (0.1 - 5 * VLMovieClip::minInnerTime), 1e-4);
  EXPECT_EQ(VLMovieClip::minInnerTime, static_cast<double>(1.0f / 60.0f));
  // The driver runs from the engine scheduler before other targets.
  CCScheduler::sharedScheduler()->tick(1.0 / 60);
  // The leftover of nearly one frame plus a tick worth about one makes just under two, so the clip
  // moves a single frame, from 5 to 6.
  EXPECT_EQ(clip->getCurrentFrameIndex(), 6);
}

TEST_F(MovieClips, LoopsStopsAndOwnRate) {
  VLMovieClip* two = onStage("looper");
  VLMovieClip* one = onStage("single");
  ASSERT_NE(two, nullptr);
  ASSERT_NE(one, nullptr);
  EXPECT_FALSE(one->getIsPlaying());
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    VLMovieClip::upateAllFrame(0.05);
    frames.push_back(two->getCurrentFrameIndex());
  }
  // The index falls back from 1 to 0 and rises again, so a playing clip wraps round to its start
  // instead of halting at its end.
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(child(two, "dot")->getPosition().x, 0);
  EXPECT_EQ(one->getCurrentFrameIndex(), 0);

  VLMovieClip* counter = onStage("counter");
  // The clip's own rate replaces 60 for this clip: 0.09 seconds at 30 frames a second is 2.7
  // frames, so index 2 is shown.
  counter->setSelfInstanceFrameRate(30);
  VLMovieClip::upateAllFrame(0.09);
  EXPECT_EQ(counter->getCurrentFrameIndex(), 2);
  // The results of play and stop do not report a change: play answers true on a clip already
  // playing, and stop answers false both times.
  EXPECT_TRUE(counter->play());
  EXPECT_FALSE(counter->stop());
  EXPECT_FALSE(counter->stop());
  // An accumulator of -1 marks a stopped clip. The 0.1 seconds that follow would be worth three
  // frames at this rate, yet the index stays at 2.
  EXPECT_EQ(counter->getFrameAccumulator(), -1);
  VLMovieClip::upateAllFrame(0.1);
  EXPECT_EQ(counter->getCurrentFrameIndex(), 2);
}

TEST_F(MovieClips, CallbacksMayJumpAndStop) {
  VLMovieClip* clip = onStage("counter");
  clip->setLuaCallbackAtFrame(5, 1000, 7);
  clip->setLuaCallbackAtFrame(10, 1000, 8);  // outside the timeline: ignored
  // The jump happens in the middle of a 0.2 second update, worth about twelve frames. The time not
  // yet used must be dropped once the clip stops, or it would run on past frame 2.
  m_engine->onClip = [](VLMovieClip* c, int) { c->gotoAndStop(2); };
  VLMovieClip::upateAllFrame(0.2);
  EXPECT_EQ(clip->getCurrentFrameIndex(), 2);
  EXPECT_FALSE(clip->getIsPlaying());
  EXPECT_EQ(clip->getFrameAccumulator(), -1);
  EXPECT_EQ(m_engine->count("clip"), 1);
  // Function id 0 clears the callback, releasing both ids.
  clip->setLuaCallbackAtFrame(5, 1000, 0);
  testsupport::drainPool();
  EXPECT_EQ(m_engine->count("unRegisterVLFunction"), 1);
  // Without the jumping handler the clip can run through frame 5 again; the count staying at 1
  // then shows that the callback is really gone.
  m_engine->onClip = nullptr;
  clip->gotoAndPlay(0);
  VLMovieClip::upateAllFrame(0.2);
  EXPECT_EQ(m_engine->count("clip"), 1);
  // The end callback sits on the last frame.
  clip->setLuaEndCallback(1000, 9);
  VLMovieClip::upateAllFrame(0.2);
  // The 9 is the function id passed to setLuaEndCallback, not a frame index.
  EXPECT_EQ(m_engine->calls.back().b, 9);
}

// A callback fires on arrival at a frame. The clip starts on frame 0, so going to 0 is no arrival;
// after a detour to frame 4 it is, and the call comes at once, without an update.
TEST_F(MovieClips, GotoAndPlayOnTheCurrentFrameDoesNotCallIt) {
  VLMovieClip* clip = onStage("counter");
  clip->setLuaCallbackAtFrame(0, 1000, 3);
  clip->gotoAndPlay(0);
  EXPECT_EQ(m_engine->count("clip"), 0);
  clip->gotoAndStop(4);
  clip->gotoAndPlay(0);
  EXPECT_EQ(m_engine->count("clip"), 1);
}

TEST_F(MovieClips, DeadClipsLeaveTheMapAndOffStageClipsWait) {
  // A clip enters the update map when it is made, before it is on stage. The map does not keep it
  // alive: once the last reference is gone the entry must go too.
  VLMovieClip* clip = VLMovieClip::node("counter");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(VLMovieClip::updateMovieClipMap.count(clip), 1u);
  clip->retain();
  VLMovieClip::upateAllFrame(0.1);
  EXPECT_EQ(clip->getCurrentFrameIndex(), 0);  // not running
  clip->release();
  testsupport::drainPool();
  // The clip is dead here, so its pointer serves just as a key to look up and must not be
  // followed.
  EXPECT_EQ(VLMovieClip::updateMovieClipMap.count(clip), 0u);
  VLMovieClip::upateAllFrame(0.1);
}

// Loading the same data again must leave a clip built from the earlier load usable: 0.06 seconds
// is 3.6 frames, so it stands on frame 3.
TEST_F(MovieClips, ALaterLoadKeepsClipsPlaying) {
  VLMovieClip* clip = onStage("counter");
  loadAll();
  VLMovieClip::upateAllFrame(0.06);
  EXPECT_EQ(clip->getCurrentFrameIndex(), 3);
}

// The rotation ends at -170, the same angle as 190. Passing 180 at frame 5 means it keeps turning
// the same way across the half turn; the long way round would lead back through 0.
TEST_F(MovieClips, TweensTurnTheShortWay) {
  VLMovieClip* clip = onStage("tweener");
  clip->gotoAndStop(5);
  CCNode* spin = child(clip, "spin");
  ASSERT_NE(spin, nullptr);
  EXPECT_FLOAT_EQ(spin->getRotation(), 180);
  EXPECT_FLOAT_EQ(spin->getPosition().x, 50);
  EXPECT_FLOAT_EQ(spin->getAlpha(), 0.5f);
  clip->gotoAndStop(10);
  // Moving between frames updates the same node, so a pointer taken earlier stays good.
  EXPECT_EQ(child(clip, "spin"), spin);
  EXPECT_FLOAT_EQ(spin->getRotation(), -170);

  VLMovieClip* plain = onStage("notween");
  plain->gotoAndStop(5);
  EXPECT_EQ(child(plain, "a")->getPosition().x, 5);
}

// The bottom layer sits at -3 and the elements above it take the next higher numbers. When the
// middle one is absent in frame 1, top drops from -1 to -2 and leaves no gap.
TEST_F(MovieClips, LayersTakeZOrdersFromTheBottom) {
  VLMovieClip* clip = onStage("layers");
  EXPECT_EQ(child(clip, "top")->getZOrder(), -1);
  EXPECT_EQ(child(clip, "middle")->getZOrder(), -2);
  EXPECT_EQ(child(clip, "bottom")->getZOrder(), -3);
  clip->gotoAndStop(1);
  EXPECT_EQ(child(clip, "top")->getZOrder(), -2);
  EXPECT_EQ(child(clip, "middle"), nullptr);
  EXPECT_EQ(child(clip, "bottom")->getZOrder(), -3);
}

TEST_F(MovieClips, ElementsAreReusedAndNestedClipsRestart) {
  VLMovieClip* clip = onStage("twice");
  CCNode* first = child(clip, "first");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(child(clip, "second"), nullptr);
  clip->gotoAndStop(1);
  EXPECT_EQ(child(clip, "first"), first);
  EXPECT_EQ(child(clip, "second"), nullptr);
  EXPECT_EQ(clip->getChildrenCount(), 1u);

  VLMovieClip* nester = onStage("nester");
  // Stopping the outer clip does not stop the nested one, which goes on with its own frames.
  nester->stop();
  VLMovieClip* inner = nester->getChildMovieClipByLongTagStr("inner");
  ASSERT_NE(inner, nullptr);
  // Reset by the clip's second build of frame 0, it waits one frame more.
  VLMovieClip::upateAllFrame(0.1);
  EXPECT_EQ(inner->getCurrentFrameIndex(), 1);
  nester->gotoAndStop(1);
  EXPECT_EQ(nester->getChildMovieClipByLongTagStr("inner"), nullptr);
  nester->gotoAndStop(2);
  // The nested clip comes back as the same object after a frame without it, so the outer clip
  // keeps it meanwhile, and it starts over at frame 0.
  EXPECT_EQ(nester->getChildMovieClipByLongTagStr("inner"), inner);
  EXPECT_EQ(inner->getCurrentFrameIndex(), 0);
  // The typed lookups give null when the child exists but is of another type, as with this sprite
  // asked for as a movie clip.
  EXPECT_EQ(nester->getChildMovieClipByLongTagStr("inner.dot"), nullptr);
  EXPECT_NE(nester->getChildSpriteByLongTagStr("inner.dot"), nullptr);
  EXPECT_EQ(nester->getChildByLongTagStr("..."), nullptr);
  EXPECT_EQ(nester->getChildByLongTagStr("inner.never"), nullptr);
}

TEST_F(MovieClips, ElementKindsMakeTheirNodes) {
  VLSimpleSprite* sprite = VLSimpleSprite::node("elements");
  ASSERT_NE(sprite, nullptr);
  VLTextNode* text = sprite->getChildTextByLongTagStr("text");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->getString(), "");
  EXPECT_EQ(text->getTextAlignment(), 13);
  EXPECT_EQ(text->getColor().r, 255);
  VLNumberTextNode* number = sprite->getChildNumerTextByLongTagStr("number");
  ASSERT_NE(number, nullptr);
  EXPECT_STREQ(number->getString(), "42");
  EXPECT_FLOAT_EQ(number->getScale(), 1);
  VLInputTextNode* input = sprite->getChildInputTextByLongTagStr("input");
  ASSERT_NE(input, nullptr);
  EXPECT_STREQ(input->getStringFromLabel(), "type here");
  EXPECT_TRUE(input->getIsInputEnable());
  CCNode* rect = sprite->getChildByTagStr("rect");
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->getContentSize().width, 15);  // not HD: half the rect
  EXPECT_NE(dynamic_cast<CCParticleSystem*>(sprite->getChildByTagStr("fire")), nullptr);
  // A bitmap no index names shows the fallback picture.
  auto* missing = dynamic_cast<CCSprite*>(sprite->getChildByTagStr("missing"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getContentSize().width, 4);
  EXPECT_EQ(sprite->getChildByTagStr("odd"), nullptr);
  EXPECT_EQ(sprite->getChildByTagStr("never registered"), nullptr);
  EXPECT_EQ(sprite->getSymbolLibNameStr(), std::string("elements"));
  // The symbol name is known on a sprite made by name; one made by id answers null, so callers
  // must check for it.
  EXPECT_EQ(VLSimpleSprite::node(idOf("elements"))->getSymbolLibNameStr(), nullptr);
  sprite->resetToFrame(5);
  EXPECT_NE(sprite->getChildByTagStr("text"), nullptr);
}

TEST_F(MovieClips, BrokenSymbolsStayEmpty) {
  EXPECT_EQ(VLMovieClip::node("no such symbol"), nullptr);
  EXPECT_EQ(VLMovieClipFactory::getSimpleSpriteByName("ghost"), nullptr);
  // This symbol contains itself. The inner copy is left without children, which ends the recursion
  // after one level.
  VLMovieClip* self = onStage("selfnest");
  ASSERT_NE(self, nullptr);
  auto* again = dynamic_cast<VLMovieClip*>(self->getChildByTagStr("again"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getChildrenCount(), 0u);
  EXPECT_FALSE(again->getIsPlaying());
  // A clip with nothing to play still answers true to play, so getIsPlaying is what tells whether
  // it runs.
  EXPECT_TRUE(again->play());
  EXPECT_FALSE(again->getIsPlaying());
  VLMovieClip* empty = onStage("emptyclip");
  ASSERT_NE(empty, nullptr);
  empty->play();
  VLMovieClip::upateAllFrame(1);
  // An index of -1 means that no frame was ever shown, and a full second of updates must not
  // change that.
  EXPECT_EQ(empty->getCurrentFrameIndex(), -1);
}

TEST_F(MovieClips, FactoryNamesAndTagStrings) {
  // Both symbol names and picture names count as existing.
  EXPECT_TRUE(VLMovieClipFactory::checkExistByName("looper"));
  EXPECT_TRUE(VLMovieClipFactory::checkExistByName("both.png"));
  EXPECT_FALSE(VLMovieClipFactory::checkExistByName("nothing at all"));
  EXPECT_FALSE(VLMovieClipFactory::checkExistByName(nullptr));
  // A .plist ending is replaced by .png, while a name without an ending has it appended. The
  // folder part is kept.
  EXPECT_EQ(VLMovieClipFactory::textureNameOfList("a/sheet.plist"), "a/sheet.png");
  EXPECT_EQ(VLMovieClipFactory::textureNameOfList("sheet"), "sheet.png");
  EXPECT_NE(VLMovieClipFactory::getParticleByName("fire", 2), nullptr);
  EXPECT_EQ(VLMovieClipFactory::getParticleByName(std::string(600, 'x').c_str()), nullptr);
  CCSprite* red = VLMovieClipFactory::getBimapDisplayByName("red.png");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->getContentSize().width, 8);

  VLSimpleSprite* sprite = VLSimpleSprite::node("single");
  CCNode* extra = CCNode::node();
  sprite->addChildByTagStr(extra, 3, "extra");
  EXPECT_EQ(sprite->getChildByTagStr("extra"), extra);
  sprite->setTagStr("me");
  CCNode* holder = CCNode::node();
  holder->addChild(sprite);
  sprite->removeChildByTagStr("extra", true);
  EXPECT_EQ(sprite->getChildByTagStr("extra"), nullptr);
  std::vector<std::string> pieces;
  // Empty pieces from leading or doubled separators are dropped, so the caller gets three names
  // and no blanks.
  strSplit("..a..b.c", ".", pieces);
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace

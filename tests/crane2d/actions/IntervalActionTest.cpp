/*
 * Steps actions that take time through fixed frame lengths and compares what the node shows after
 * each frame. A table of timelines covers single actions and simple composites: a row prepares the
 * node and builds its action, then run feeds it the dts while a probe reads one number per step.
 * The Composites tests look at what such numbers can't show, partly with helper actions that log
 * their starts, stops and progress. Two rules recur: the first update after a start gives progress
 * 0 whatever its dt, and a repeat completes at most one round per update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "crane2d/actions/CCActionColor.h"
#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/actions/CCActionMotion.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/crane2d/actions/ActionTestSupport.h"

namespace {

using namespace crane2d;
using namespace testsupport;

// One timeline: the node's start, the action, the dt of each step and what
// the probe reads after each step.
struct Timeline {
  const char* name;
  std::function<void(CCLayerColor*)> setUp;
  // A factory and not an action, because the static table outlives the tests while an action
  // belongs to the run of one of them.
  std::function<CCAction*()> action;
  std::vector<double> dts;
  Probe probe;
  // One value for each entry of dts; a difference in length ends the test before any value is
  // compared.
  std::vector<double> expected;
};

ccBezierConfig bezier(CCPoint end, CCPoint c1, CCPoint c2) {
  ccBezierConfig config;
  config.endPosition = end;
  config.controlPoint_1 = c1;
  config.controlPoint_2 = c2;
  return config;
}

// For rows that start from the node just as the fixture made it.
void none(CCLayerColor*) {}

// Built on the first call and kept, so the returned reference stays valid. Rows that watch two
// values pack them into one number, such as x * 1000 + y: 100050 is x = 100 and y = 50. Colours
// and opacities are cut to whole numbers, so a fade from 255 to 128 reads 191 half way, not 191.5.
const std::vector<Timeline>& timelines() {
  // A long frame does not make a repeat skip rounds: with steps 0, 2.5, 0.5 and 0 the rotation
  // reads 0, 90, 180 and 270, the time past a round's end being left for later updates. A repeat
  // forever passes its surplus straight on: at 1.2 s it is 0.2 into the second round, so x is 120.
  static const std::vector<Timeline> table = {
      {"MoveBy 2 s at dt 0.5", none, [] { return CCMoveBy::actionWithDuration(2, ccp(100, 0)); },
       {0.5, 0.5, 0.5, 0.5, 0.5}, posX, {0, 25, 50, 75, 100}},
      {"MoveTo from (20, 0)", [](CCLayerColor* n) { n->setPosition(ccp(20, 0)); },
       [] { return CCMoveTo::actionWithDuration(1, ccp(120, 0)); }, {0, 0.5, 0.5}, posX, {20, 70, 120}},
      {"zero duration: t = 0, then t = 1", none, [] { return CCMoveTo::actionWithDuration(0, ccp(100, 0)); },
       {0.016, 0.016}, posX, {0, 100}},
      {"sequence at 0.75: the first move ends, the second is half way", none,
       [] {
         // 1.5 s of 2 s is progress 0.75 and the split lies at 0.5. The first move has to be
         // brought to its end, x = 100, before the second gets (0.75 - 0.5) / 0.5 = 0.5, y = 50.
         return CCSequence::actionOneTwo(CCMoveBy::actionWithDuration(1, ccp(100, 0)),
                                         CCMoveBy::actionWithDuration(1, ccp(0, 100)));
       },
       {0, 1.5}, [](CCNode* n) { return posX(n) * 1000 + posY(n); }, {0, 100050}},
      {"sequence whose first frame lands in the second action", none,
       [] {
         // The place takes no time, so the split is at 0 and the very first update already belongs
         // to the move. The place must run all the same, or x would read 0 and not 7.
         return CCSequence::actionOneTwo(CCPlace::actionWithPosition(ccp(7, 0)),
                                         CCMoveBy::actionWithDuration(1, ccp(0, 10)));
       },
       {0}, [](CCNode* n) { return posX(n) * 1000 + posY(n); }, {7000}},
      {"spawn 2 s with 1 s: the short one holds its end", none,
       [] {
         // The spawn lasts as long as its longer action. At 1.5 s the move is at 75 while the
         // rotation, over since 1 s, keeps 90, which gives 75090.
         return CCSpawn::actionOneTwo(CCMoveBy::actionWithDuration(2, ccp(100, 0)),
                                      CCRotateBy::actionWithDuration(1, 90));
       },
       {0.5, 0.5, 0.5, 0.5, 0.5}, [](CCNode* n) { return posX(n) * 1000 + rotation(n); },
       {0, 25045, 50090, 75090, 100090}},
      {"repeat RotateBy 90 three times", none,
       [] { return CCRepeat::actionWithAction(CCRotateBy::actionWithDuration(1, 90), 3); },
       {0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, rotation, {0, 45, 90, 135, 180, 225, 270}},
      {"a 2.5 s frame completes one round, the next frames one each", none,
       [] { return CCRepeat::actionWithAction(CCRotateBy::actionWithDuration(1, 90), 3); },
       {0, 2.5, 0.5, 0}, rotation, {0, 90, 180, 270}},
      {"repeat with one frame past its end catches up a round a frame", none,
       [] { return CCRepeat::actionWithAction(CCRotateBy::actionWithDuration(1, 90), 3); },
       {0, 10, 0, 0, 0}, rotation, {0, 90, 180, 270, 270}},
      {"repeated JumpTo lands on one point every round", none,
       [] {
         // The first round travels from 0 to 50 and is at x = 25, y = 20 half way. Later rounds
         // start on the target itself, so x stays 50 and only the height changes: 50020, then
         // 50000.
         return CCRepeat::actionWithAction(CCJumpTo::actionWithDuration(1, ccp(50, 0), 20, 1), 3);
       },
       {0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, [](CCNode* n) { return posX(n) * 1000 + posY(n); },
       {0, 25020, 50000, 50020, 50000, 50020, 50000}},
      {"repeat forever at dt 0.4 carries the overshoot", none,
       [] { return CCRepeatForever::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(100, 0))); },
       {0.4, 0.4, 0.4, 0.4, 0.4}, posX, {0, 40, 80, 120, 160}},
      {"reverse time", none,
       [] { return CCReverseTime::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(100, 0))); },
       {0, 0.5, 0.5}, posX, {100, 50, 0}},
      {"RotateTo 10 from 350 goes forward", [](CCLayerColor* n) { n->setRotation(350); },
       [] { return CCRotateTo::actionWithDuration(1, 10); }, {0, 0.5, 0.5}, rotation, {350, 360, 370}},
      {"RotateTo from -370 reduces to -10", [](CCLayerColor* n) { n->setRotation(-370); },
       [] { return CCRotateTo::actionWithDuration(1, 0); }, {0, 1}, rotation, {-10, 0}},
      {"SkewTo: X from 190 reduces to 10", [](CCLayerColor* n) { n->setSkewX(190); },
       [] { return CCSkewTo::actionWithDuration(1, 0, 0); }, {0, 1},
       [](CCNode* n) { return n->getSkewX(); }, {10, 0}},
      {"SkewTo: Y from 190 stays 190", [](CCLayerColor* n) { n->setSkewY(190); },
       [] { return CCSkewTo::actionWithDuration(1, 0, 0); }, {0, 0.5, 0.5},
       [](CCNode* n) { return n->getSkewY(); }, {190, 275, 360}},
      {"SkewBy", [](CCLayerColor* n) { n->setSkewX(10); },
       [] { return CCSkewBy::actionWithDuration(1, 20, 0); }, {0, 0.5, 0.5},
       [](CCNode* n) { return n->getSkewX(); }, {10, 20, 30}},
      {"JumpBy: highest at 0.25 and 0.75, on the line at 0.5", none,
       [] { return CCJumpBy::actionWithDuration(1, ccp(100, 40), 50, 2); },
       {0.25, 0.25, 0.25, 0.25, 0.25}, posY, {0, 60, 20, 80, 40}},
      {"BezierBy", none,
       [] {
         // Half way the two control points weigh 3/8 each and the end 1/8: x = 37.5 + 12.5 = 50
         // and y = 37.5 + 37.5 = 75.
         return CCBezierBy::actionWithDuration(1, bezier(ccp(100, 0), ccp(0, 100), ccp(100, 100)));
       },
       {0, 0.5, 0.5}, [](CCNode* n) { return posX(n) * 1000 + posY(n); }, {0, 50075, 100000}},
      {"BezierTo runs the relative path", [](CCLayerColor* n) { n->setPosition(ccp(10, 10)); },
       [] {
         // Less the start (10, 10), these points are those of the BezierBy row, so the middle is
         // (10 + 50, 10 + 75) = (60, 85), read as 60085.
         return CCBezierTo::actionWithDuration(1, bezier(ccp(110, 10), ccp(10, 110), ccp(110, 110)));
       },
       {0, 0.5, 0.5}, [](CCNode* n) { return posX(n) * 1000 + posY(n); }, {10010, 60085, 110010}},
      {"ScaleTo one factor", none, [] { return CCScaleTo::actionWithDuration(1, 2); }, {0, 0.5, 0.5},
       [](CCNode* n) { return n->getScaleX() * 1000 + n->getScaleY(); }, {1001, 1500 + 1.5, 2002}},
      {"ScaleBy two factors", [](CCLayerColor* n) { n->setScale(2); },
       [] { return CCScaleBy::actionWithDuration(1, 2, 3); }, {0, 1},
       [](CCNode* n) { return n->getScaleX() * 1000 + n->getScaleY(); }, {2002, 4006}},
      {"blink twice in 1 s; left alone once done", none, [] { return CCBlink::actionWithDuration(1, 2); },
       {0, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125}, visible, {0, 0, 0, 1, 0, 0, 0, 1, 1}},
      {"FadeTo 128 from 255", none, [] { return CCFadeTo::actionWithDuration(1, 128); }, {0, 0.5, 0.5},
       opacity, {255, 191, 128}},
      {"FadeIn", none, [] { return CCFadeIn::actionWithDuration(1); }, {0, 0.5, 0.5}, opacity, {0, 127, 255}},
      {"FadeOut", none, [] { return CCFadeOut::actionWithDuration(1); }, {0, 0.5, 0.5}, opacity,
       {255, 127, 0}},
      {"TintTo", none, [] { return CCTintTo::actionWithDuration(1, 0, 0, 0); }, {0, 0.5, 0.5}, red,
       {200, 100, 0}},
      {"TintBy clamps: 200 + 100 gives 255", none, [] { return CCTintBy::actionWithDuration(1, 100, 0, 0); },
       {0, 0.25, 0.75}, red, {200, 225, 255}},
      {"TintBy clamps below 0", none, [] { return CCTintBy::actionWithDuration(1, -300, 0, 0); },
       {0, 1}, red, {200, 0}},
      {"delay changes nothing", none, [] { return CCDelayTime::actionWithDuration(1); }, {0, 1}, posX, {0, 0}},
  };
  return table;
}

class TimelineTest : public ActionFixture, public ::testing::WithParamInterface<Timeline> {};

TEST_P(TimelineTest, NodeValuesAfterEachStep) {
  const Timeline& timeline = GetParam();
  // Has to come before the run, since the start values shape the result. RotateTo 10 from 350, for
  // instance, takes the 20 degrees forward to 370 and not the 340 back.
  timeline.setUp(node);
  std::vector<double> seen = run(timeline.action(), timeline.dts, timeline.probe);
  // An assertion that ends the test, because the loop below indexes expected by the size of seen.
  ASSERT_EQ(seen.size(), timeline.expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    // In rows that pack x * 1000 the tolerance of 1e-3 leaves x itself only about 1e-6.
    EXPECT_NEAR(seen[i], timeline.expected[i], 1e-3) << timeline.name << ", step " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, TimelineTest, ::testing::ValuesIn(timelines()),
                         [](const ::testing::TestParamInfo<Timeline>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the row's index is used, as in T0, and its readable name
                           // appears in the failure message.
                           return "T" + std::to_string(info.index);
                         });

using Composites = ActionFixture;

// Appends its tag to a log when it is started.
class Mark : public CCActionInstant {
 public:
  // The log is borrowed and must outlive the last start of the mark; the mark itself is left to
  // the autorelease pool.
  static Mark* make(int tag, std::vector<int>* log) {
    Mark* mark = new Mark();
    mark->setTag(tag);
    mark->m_log = log;
    mark->autorelease();
    return mark;
  }
  // Logging at the start and not in update gives one entry per start, however many updates follow.
  void startWithTarget(CCNode* target) override {
    CCActionInstant::startWithTarget(target);
    m_log->push_back(getTag());
  }

 private:
  std::vector<int>* m_log = nullptr;
};

TEST_F(Composites, RepeatEndsWithItsDuration) {
  CCRepeat* repeat = CCRepeat::actionWithAction(CCRotateBy::actionWithDuration(1, 90), 3);
  // The extra reference lets getTotal be read after the manager has dropped the finished action.
  repeat->retain();
  EXPECT_EQ(run(repeat, {0, 1, 1, 1}, rotation), (std::vector<double>{0, 90, 180, 270}));
  EXPECT_EQ(repeat->getTotal(), 3u);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);  // done after 3 s, not a frame later
  repeat->release();
}

TEST_F(Composites, RoundsOfNoDurationCompleteOneAFrame) {
  CCRepeat* repeat = CCRepeat::actionWithAction(CCToggleVisibility::action(), 4);
  repeat->retain();
  // Packs both values: 31 means three rounds completed and the node visible.
  const Probe totalAndVisible = [repeat](CCNode* n) { return repeat->getTotal() * 10 + n->getIsVisible(); };
  // The first toggle shows at step one, before any round counts as completed. Completing a round
  // brings the next toggle in the same frame, so 11 is one round and two toggles. At 31 all four
  // toggles are done, and the last completion only raises the count to 41, leaving the node
  // visible.
  EXPECT_EQ(run(repeat, {0, 1, 1, 1, 1, 1}, totalAndVisible), (std::vector<double>{0, 11, 20, 31, 41, 41}));
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  repeat->release();
}

TEST_F(Composites, RepeatedActionsNeverGetProgressPastTheirEnd) {
  ProbeAction* probe = ProbeAction::make(1);
  probe->retain();
  // The 10 s step goes far past the 3 s total, and the steps of 0 after it let the remaining
  // rounds finish one by one. The values run returns are not needed, as the probe action keeps its
  // own record.
  run(CCRepeat::actionWithAction(probe, 3), {0, 10, 0, 0, 0}, posX);
  // Without an entry the loop below would pass while checking nothing.
  ASSERT_FALSE(probe->seen.empty());
  for (double t : probe->seen) {
    EXPECT_GE(t, 0);
    EXPECT_LE(t, 1);
  }
  EXPECT_EQ(std::count(probe->seen.begin(), probe->seen.end(), 1.0), 3) << "each round ends exactly once";
  probe->release();
}

TEST_F(Composites, CallbacksInShortRepeatsComeOneAFrame) {
  // Both frame lengths are longer than a round of 0.001 s: 1/60 s would hold about 16 rounds and
  // 10 s all five. The count per frame must be the same for both.
  for (double frame : {1.0 / 60, 10.0}) {
    std::vector<int> log;
    node->runAction(CCRepeat::actionWithAction(
        CCSequence::actionOneTwo(CCDelayTime::actionWithDuration(0.001), Mark::make(1, &log)), 5));
    std::vector<size_t> perFrame;
    for (int i = 0; i < 8; ++i) {
      const size_t before = log.size();
      CCActionManager::sharedManager()->update(frame);
      perFrame.push_back(log.size() - before);
    }
    // The first frame only starts the repeat, the next five complete a round each, and the last
    // two find nothing left to run.
    EXPECT_EQ(perFrame, (std::vector<size_t>{0, 1, 1, 1, 1, 1, 0, 0})) << "frames of " << frame << " s";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

// An interval action that writes down what it is told: its starts, stops
// and every progress it is given.
class Journal : public CCActionInterval {
 public:
  // As with Mark, the log belongs to the caller and must last as long as the journal can still be
  // started, updated or stopped.
  static Journal* make(ccTime duration, std::vector<std::string>* log) {
    Journal* journal = new Journal();
    journal->initWithDuration(duration);
    journal->m_log = log;
    journal->autorelease();
    return journal;
  }
  void startWithTarget(CCNode* target) override {
    CCActionInterval::startWithTarget(target);
    m_log->push_back("start");
  }
  void stop() override {
    m_log->push_back("stop");
    CCActionInterval::stop();
  }
  void update(ccTime t) override {
    char text[16];
    // %g writes whole values without decimals, so progress 0, 0.5 and 1 are logged as 0, 0.5 and 1
    // and can be compared as text. Its longest output for a double, such as -1.23457e-308, fits
    // the 16 characters.
    std::snprintf(text, sizeof text, "%g", t);
    m_log->push_back(text);
  }

 private:
  std::vector<std::string>* m_log = nullptr;
};

TEST_F(Composites, ARoundThatEndsOnAStepIsEndedThenAndTheNextBeginsFromZero) {
  // In the 1 s case the third step reaches the end exactly: the round must get its 1 and its stop
  // there, and the second round its own start and 0 before the 0.5 of the fourth step. Rounds of
  // no duration differ: the second gets no 0, only its 1.
  const struct {
    const char* name;
    ccTime duration;
    std::vector<double> dts;
    std::vector<std::string> seen;
  } cases[] = {
      {"a step landing on the first round's end",
       1,
       {0, 0.5, 0.5, 0.5, 0.5},
       {"start", "0", "0.5", "1", "stop", "start", "0", "0.5", "1", "stop"}},
      {"rounds of no duration", 0, {0, 1, 1, 1}, {"start", "0", "1", "stop", "start", "1", "stop"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    CCRepeat* repeat = CCRepeat::actionWithAction(Journal::make(c.duration, &log), 2);
    run(repeat, c.dts, posX);
    EXPECT_EQ(log, c.seen) << c.name;
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
    // The expectation above does not end the test, so a repeat still running after a failure would
    // go on writing to a log that is destroyed with this iteration.
    node->stopAllActions();
  }
}

// A blink is hidden in the first half of each of its slices and visible in the second. Two blinks
// in 1 s make slices of 0.5 s: the node hides again at 0.5, but at progress 1 no new slice begins,
// so it stays visible.
TEST_F(Composites, ABlinkEndsAsItsLastFrameLeftIt) {
  const double frame = 1.0 / 60;
  struct Case {
    const char* name;
    std::function<CCAction*()> action;
    // One frame for progress 0, then 60 per second, and some to spare in case the sum of 1/60
    // falls just short: 1 + 60 + 1 = 62 alone, 1 + 120 + 1 = 122 in the 2 s sequence, and 1 + 60 +
    // 2 = 63 for the two rounds.
    int frames;
  };
  const Case cases[] = {
      {"alone", [] { return CCBlink::actionWithDuration(1, 2); }, 62},
      {"in a sequence",
       [] { return CCSequence::actionOneTwo(CCBlink::actionWithDuration(1, 2), CCDelayTime::actionWithDuration(1)); },
       122},
      {"repeated", [] { return CCRepeat::actionWithAction(CCBlink::actionWithDuration(0.5, 1), 2); }, 63},
  };
  for (const Case& c : cases) {
    // Set again for each case, so that the hidden first frame is the blink's doing and not left
    // over.
    node->setIsVisible(true);
    const std::vector<double> seen = run(c.action(), std::vector<double>(c.frames, frame), visible);
    EXPECT_EQ(seen.back(), 1) << c.name;
    EXPECT_EQ(seen.front(), 0) << c.name << ": a blink starts hidden";
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(Composites, ColourActionsLeaveNodesWithoutColourAloneAndStoppedActionsDoNothing) {
  CCNode* plain = CCNode::node();
  // The node has no parent to enter it, so the test does so itself and pairs it with onExit below.
  plain->onEnter();
  for (CCActionInterval* action :
       std::vector<CCActionInterval*>{CCFadeIn::actionWithDuration(1), CCFadeOut::actionWithDuration(1),
                                      CCFadeTo::actionWithDuration(1, 9), CCTintTo::actionWithDuration(1, 1, 2, 3),
                                      CCTintBy::actionWithDuration(1, 1, 2, 3)}) {
    plain->runAction(action);
  }
  // Two updates are needed: the first gives progress 0 whatever its dt, and the second carries the
  // actions over their whole second.
  CCActionManager::sharedManager()->update(0);
  CCActionManager::sharedManager()->update(1);
  EXPECT_EQ(plain->numberOfRunningActions(), 0u);
  plain->onExit();

  CCActionInterval* move = CCMoveBy::actionWithDuration(1, ccp(10, 0));
  node->runAction(move);
  node->stopAction(move);
  // stopAction has stopped the move already; a second stop must do no harm.
  move->stop();
  move->update(0.5);  // no target: nothing
  EXPECT_FLOAT_EQ(node->getPosition().x, 0);
}

TEST_F(Composites, DurationsOfTheComposites) {
  // These two are shared by several composites, which works here because none of them is run.
  CCFiniteTimeAction* one = CCMoveBy::actionWithDuration(1, ccp(1, 0));
  CCFiniteTimeAction* two = CCMoveBy::actionWithDuration(2, ccp(1, 0));
  EXPECT_DOUBLE_EQ(CCSequence::actionOneTwo(one, two)->getDuration(), 3);
  EXPECT_DOUBLE_EQ(CCSpawn::actionOneTwo(one, two)->getDuration(), 2);
  EXPECT_DOUBLE_EQ(CCRepeat::actionWithAction(two, 3)->getDuration(), 6);
  EXPECT_DOUBLE_EQ(CCReverseTime::actionWithAction(two)->getDuration(), 2);
  // A duration of 0 is stored as 2^-23, the float epsilon, so an interval never has a length of
  // zero. The sequence of two instant actions, 0 + 0, ends up with the same value.
  EXPECT_DOUBLE_EQ(CCDelayTime::actionWithDuration(0)->getDuration(), 1.1920928955078125e-7);
  EXPECT_DOUBLE_EQ(CCSequence::actionOneTwo(CCShow::action(), CCHide::action())->getDuration(),
                   1.1920928955078125e-7);
}

TEST_F(Composites, MissingActionsGiveNull) {
  CCFiniteTimeAction* move = CCMoveBy::actionWithDuration(1, ccp(1, 0));
  EXPECT_EQ(CCSequence::actionOneTwo(move, nullptr), nullptr);
  EXPECT_EQ(CCSpawn::actionOneTwo(nullptr, move), nullptr);
  EXPECT_EQ(CCRepeat::actionWithAction(nullptr, 2), nullptr);
  EXPECT_EQ(CCRepeatForever::actionWithAction(nullptr), nullptr);
  EXPECT_EQ(CCReverseTime::actionWithAction(nullptr), nullptr);
  EXPECT_EQ(CCSequence::actions(nullptr), nullptr);
  // The closing null ends the list. A single action comes back as itself, not wrapped in a
  // sequence.
  EXPECT_EQ(CCSequence::actions(move, nullptr), move);
  // A reverse the inner action lacks gives no composite either.
  EXPECT_EQ(CCSequence::actionOneTwo(move, CCMoveTo::actionWithDuration(1, ccp(0, 0)))->reverse(), nullptr);
}

TEST_F(Composites, TheReverseOfAReversedInstantActionDoesWhatTheInstantActionDoes) {
  CCReverseTime* reversedHide = CCReverseTime::actionWithAction(CCHide::action());
  CCActionInterval* back = reversedHide->reverse();
  ASSERT_NE(back, nullptr);
  // Reversing twice leads back to the hide and not to a show, and it comes as an interval action
  // that can run by itself.
  EXPECT_EQ(run(back, {0, 1}, visible), (std::vector<double>{0, 0})) << "the node is hidden";
  // A sequence holding it reverses whole: the hide, then the move back.
  CCFiniteTimeAction* sequence = CCSequence::actionOneTwo(CCMoveBy::actionWithDuration(1, ccp(10, 0)), reversedHide);
  CCFiniteTimeAction* sequenceBack = sequence->reverse();
  ASSERT_NE(sequenceBack, nullptr);
  // The run above left the node hidden, so without this the hide in the sequence could not be
  // noticed.
  node->setIsVisible(true);
  node->setPosition(ccp(0, 0));
  // Rounding x removes float error, since the values are compared exactly. With the node hidden, x
  // = -5 reads -50; were it visible, it would be -49.
  const Probe xAndVisible = [](CCNode* n) { return std::round(n->getPosition().x) * 10 + n->getIsVisible(); };
  EXPECT_EQ(run(sequenceBack, {0, 0.5, 0.5}, xAndVisible), (std::vector<double>{0, -50, -100}));
}

TEST_F(Composites, ArraysFoldFromTheLeftAndNeedTwoActions) {
  CCArray* array = CCArray::array();
  array->addObject(CCMoveBy::actionWithDuration(1, ccp(1, 0)));
  // Unlike the argument list, which returns a lone action, an array with one action gives null.
  EXPECT_EQ(CCSequence::actionsWithArrayLua(array), nullptr);
  EXPECT_EQ(CCSpawn::actionsWithArrayLua(array), nullptr);
  EXPECT_EQ(CCSequence::actionsWithArrayLua(nullptr), nullptr);
  array->addObject(CCMoveBy::actionWithDuration(2, ccp(1, 0)));
  array->addObject(CCMoveBy::actionWithDuration(3, ccp(1, 0)));
  // Durations 1, 2 and 3 add up to 6 in a sequence, while the spawn below takes the longest, 3.
  EXPECT_DOUBLE_EQ(CCSequence::actionsWithArrayLua(array)->getDuration(), 6);
  EXPECT_DOUBLE_EQ(CCSpawn::actionsWithArrayLua(array)->getDuration(), 3);
  array->addObject(CCNode::node());  // not an action
  EXPECT_EQ(CCSequence::actionsWithArrayLua(array), nullptr);
}

TEST_F(Composites, NestedSequencesRunTheirLeavesInOrderWhateverTheFrame) {
  for (double frame : {0.1, 10.0}) {
    std::vector<int> log;
    CCFiniteTimeAction* sequence = CCSequence::actions(
        Mark::make(1, &log), CCDelayTime::actionWithDuration(1), Mark::make(2, &log),
        CCDelayTime::actionWithDuration(1), Mark::make(3, &log), nullptr);
    node->runAction(sequence);
    // The first frame gives progress 0, so 30 frames of 0.1 s cover 2.9 s, enough for the two
    // delays of 1 s. With 10 s the second frame jumps over everything, and marks 2 and 3 must
    // still start, in order.
    for (int i = 0; i < 30; ++i) CCActionManager::sharedManager()->update(frame);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3})) << "frames of " << frame << " s";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(Composites, ReversesUndoTheirActions) {
  CCFiniteTimeAction* path = CCSequence::actionOneTwo(
      CCSpawn::actionOneTwo(CCMoveBy::actionWithDuration(1, ccp(30, 0)), CCRotateBy::actionWithDuration(2, 45)),
      CCRepeat::actionWithAction(CCJumpBy::actionWithDuration(1, ccp(0, 10), 5, 1), 2));
  // Kept beyond its run because the reverse is built from it afterwards.
  path->retain();
  // A repeat completes a round a frame, so each gets a frame of its own.
  run(path, {0, 1, 1, 1, 1}, posX);
  // The path takes 2 s for the spawn and 2 s for the two jumps, whose rise of 10 each makes 20.
  EXPECT_FLOAT_EQ(node->getPosition().y, 20);
  run(path->reverse(), {0, 1, 1, 1, 1}, posX);
  path->release();
  EXPECT_NEAR(node->getPosition().x, 0, 1e-4);
  EXPECT_NEAR(node->getPosition().y, 0, 1e-4);
  EXPECT_NEAR(node->getRotation(), 0, 1e-4);

  // Starting from values other than 1 and 0 shows that the reverse goes back to the start: scale 2
  // to 8 and back to 2, skew 5 to 15 and back to 5.
  node->setScale(2);
  node->setSkewX(5);
  run(CCSpawn::actionOneTwo(CCScaleBy::actionWithDuration(1, 4), CCSkewBy::actionWithDuration(1, 10, 0)),
      {0, 1, 0}, posX);
  run(CCSpawn::actionOneTwo(CCScaleBy::actionWithDuration(1, 4), CCSkewBy::actionWithDuration(1, 10, 0))
          ->reverse(),
      {0, 1, 0}, posX);
  EXPECT_NEAR(node->getScale(), 2, 1e-5);
  EXPECT_NEAR(node->getSkewX(), 5, 1e-5);
}

TEST_F(Composites, CopiesAreFreshAndIndependent) {
  CCRepeat* repeat = CCRepeat::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(10, 0)), 2);
  // Stops part way, with one of two rounds completed, so a copy that took over the progress would
  // show it in its total.
  run(repeat, {0, 1.5}, posX);
  auto* copy = static_cast<CCRepeat*>(repeat->copy());
  EXPECT_EQ(copy->getTotal(), 0u);
  EXPECT_DOUBLE_EQ(copy->getDuration(), 2);
  copy->setTag(3);
  // The original still has a round to go and would move the same node together with the copy.
  node->stopAllActions();
  node->setPosition(ccp(0, 0));
  EXPECT_EQ(run(copy, {0, 1, 1}, posX), (std::vector<double>{0, 10, 20}));
  copy->release();
}

}  // namespace

/*
 * Sends hand-made touches through the shared CCTouchDispatcher and checks which delegates hear
 * them, in what order and with which touches. The fixture's send packs touches into a CCSet and
 * calls the dispatcher; the receivers turn the calls they get into lines of one shared log, which
 * the test compares with an expected list. A receiver can also run a hook after logging, and that
 * is how tests add or remove delegates in the middle of a dispatch. As the dispatcher outlives a
 * test, the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "crane2d/cocoa/CCSet.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;

using Log = std::vector<std::string>;

// A hook that acts on its first call only.
std::function<void()> once(std::function<void()> action) {
  // The flag is shared because std::function may be copied when it is stored; with a flag of its
  // own, a copy could fire again.
  auto fired = std::make_shared<bool>(false);
  return [fired, action] {
    if (*fired) return;
    *fired = true;
    // The flag is set first, so a call that comes back here from inside the action does nothing.
    action();
  };
}

// Logs every call as "name phase touch" (or "name phase{touches}" for sets).
class Receiver : public CCObject, public CCTouchDelegate {
 public:
  // Borrows the log and the name map, so both must outlive the receiver; in the fixture they do,
  // because TearDown drains the pool before the members are destroyed.
  Receiver(std::string name, Log* log, const std::map<CCObject*, std::string>* names)
      : m_name(std::move(name)), m_log(log), m_names(names) {}

  static Receiver* make(const std::string& name, Log* log,
                        const std::map<CCObject*, std::string>* names) {
    auto* receiver = new Receiver(name, log, names);
    receiver->autorelease();
    return receiver;
  }

  bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
    record("began", touch);
    // The offer is logged even if it is refused. With a budget of 1 the first touch is claimed and
    // the budget drops to 0, so the next is refused; -1 passes both tests and is never lowered.
    if (!claims || claimBudget == 0) return false;
    if (claimBudget > 0) --claimBudget;
    return true;
  }
  void ccTouchMoved(CCTouch* touch, CCEvent*) override { record("moved", touch); }
  void ccTouchEnded(CCTouch* touch, CCEvent*) override { record("ended", touch); }
  void ccTouchCancelled(CCTouch* touch, CCEvent*) override { record("cancelled", touch); }
  void ccTouchesBegan(CCSet* set, CCEvent*) override { recordSet("began", set); }
  void ccTouchesMoved(CCSet* set, CCEvent*) override { recordSet("moved", set); }
  void ccTouchesEnded(CCSet* set, CCEvent*) override { recordSet("ended", set); }
  void ccTouchesCancelled(CCSet* set, CCEvent*) override { recordSet("cancelled", set); }

  bool claims = true;
  int claimBudget = -1;  // how many more touches it claims; -1: no limit
  std::function<void()> onCall;  // runs after each logged call

 private:
  void record(const char* phase, CCTouch* touch) {
    // at() throws for a touch that is not in the map, so an unexpected pointer ends the test
    // instead of going into the log unnamed.
    m_log->push_back(m_name + " " + phase + " " + m_names->at(touch));
    if (onCall) onCall();
  }
  void recordSet(const char* phase, CCSet* set) {
    std::vector<std::string> members;
    for (CCObject* touch : *set) members.push_back(m_names->at(touch));
    // A set has no order that a test could rely on, so the names are sorted to make the text
    // repeatable.
    std::sort(members.begin(), members.end());
    std::string text = m_name + " " + phase + " {";
    for (size_t i = 0; i < members.size(); ++i) text += (i ? "," : "") + members[i];
    m_log->push_back(text + "}");
    if (onCall) onCall();
  }

  std::string m_name;
  Log* m_log;
  const std::map<CCObject*, std::string>* m_names;
};

class TouchDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatcher = CCTouchDispatcher::sharedDispatcher();
    dispatcher->removeAllDelegates();
    dispatcher->setDispatchEvents(true);
    for (const char* name : {"t1", "t2"}) {
      auto* touch = new CCTouch();
      names[touch] = name;
      touches.push_back(touch);
    }
  }
  void TearDown() override {
    // Unregisters first, because handlers hold references to their delegates and would keep the
    // receivers alive after the pool is drained.
    dispatcher->removeAllDelegates();
    dispatcher->setDispatchEvents(true);
    for (CCTouch* touch : touches) touch->release();
    testsupport::drainPool();
  }

  Receiver* receiver(const std::string& name) { return Receiver::make(name, &log, &names); }

  // Dispatches one phase for the given touches (indexes into `touches`).
  void send(unsigned int phase, std::initializer_list<int> which) {
    CCSet set;
    for (int i : which) set.addObject(touches[i]);
    switch (phase) {
      case CCTOUCHBEGAN:
        dispatcher->touchesBegan(&set, nullptr);
        break;
      case CCTOUCHMOVED:
        dispatcher->touchesMoved(&set, nullptr);
        break;
      case CCTOUCHENDED:
        dispatcher->touchesEnded(&set, nullptr);
        break;
      default:
        dispatcher->touchesCancelled(&set, nullptr);
        break;
    }
  }

  CCTouchDispatcher* dispatcher = nullptr;
  std::vector<CCTouch*> touches;
  std::map<CCObject*, std::string> names;
  Log log;
};

TEST_F(TouchDispatch, TargetedHandlersAreServedByPriorityNewestFirstAmongEquals) {
  Receiver* menu = receiver("menu");
  Receiver* routing = receiver("routing");
  Receiver* layer = receiver("layer");
  menu->claims = routing->claims = layer->claims = false;
  dispatcher->addTargetedDelegate(layer, 0, false);
  dispatcher->addTargetedDelegate(menu, -128, true);
  dispatcher->addTargetedDelegate(routing, -128, false);
  // A second registration of a delegate is ignored.
  dispatcher->addTargetedDelegate(layer, -500, true);
  send(CCTOUCHBEGAN, {0});
  // Lower numbers come first, so -128 goes before 0. Of the two at -128, routing was added later
  // and is asked first. Had the -500 been accepted, layer would lead the list.
  EXPECT_EQ(log, (Log{"routing began t1", "menu began t1", "layer began t1"}));
}

TEST_F(TouchDispatch, SwallowingClaimStopsLaterHandlersForTheWholeTouch) {
  Receiver* top = receiver("top");
  Receiver* below = receiver("below");
  Receiver* all = receiver("all");
  dispatcher->addTargetedDelegate(top, 1, true);
  dispatcher->addTargetedDelegate(below, 2, true);
  dispatcher->addStandardDelegate(all, 0);
  // Top claims t1 and refuses t2, which then falls through to below.
  top->claimBudget = 1;

  send(CCTOUCHBEGAN, {0});
  send(CCTOUCHBEGAN, {1});
  send(CCTOUCHMOVED, {0, 1});
  send(CCTOUCHENDED, {0, 1});
  send(CCTOUCHMOVED, {0, 1});  // both ended: nobody claims them any more
  // Priority 0 does not put all ahead of top and below: targeted handlers are served before
  // standard ones, which get just what was not swallowed.
  EXPECT_EQ(log, (Log{"top began t1",
                      "top began t2", "below began t2",
                      "top moved t1", "below moved t2",
                      "top ended t1", "below ended t2",
                      "all moved {t1,t2}"}));
}

TEST_F(TouchDispatch, NonSwallowingClaimPassesTheTouchOnAndStandardHandlersSeeTheRest) {
  Receiver* watcher = receiver("watcher");
  Receiver* swallower = receiver("swallower");
  Receiver* standard = receiver("standard");
  Receiver* standard2 = receiver("standard2");
  dispatcher->addTargetedDelegate(watcher, -10, false);
  dispatcher->addTargetedDelegate(swallower, 0, true);
  dispatcher->addStandardDelegate(standard, 5);
  dispatcher->addStandardDelegate(standard2, 1);
  swallower->claimBudget = 1;

  send(CCTOUCHBEGAN, {0, 1});
  // Whichever touch came first in the set was swallowed.
  ASSERT_EQ(log.size(), 6u);
  // The swallower's first call is log[1], right after the watcher's. Its last two characters name
  // the touch it claimed; the set's order decides which that is, so the expected list is built
  // from it.
  std::string swallowed = log[1].substr(log[1].size() - 2);
  std::string passed = swallowed == "t1" ? "t2" : "t1";
  // The watcher claims both touches without swallowing, so both go on to the swallower. Standard2
  // precedes standard because 1 is lower than 5.
  EXPECT_EQ(log, (Log{"watcher began " + swallowed, "swallower began " + swallowed,
                      "watcher began " + passed, "swallower began " + passed,
                      "standard2 began {" + passed + "}", "standard began {" + passed + "}"}));
}

TEST_F(TouchDispatch, StandardHandlersAloneGetTheWholeSet) {
  dispatcher->addStandardDelegate(receiver("a"), 0);
  dispatcher->addStandardDelegate(receiver("b"), 0);
  send(CCTOUCHBEGAN, {0, 1});
  send(CCTOUCHCANCELLED, {1});
  // Newest first holds for standard handlers of equal priority too.
  EXPECT_EQ(log, (Log{"b began {t1,t2}", "a began {t1,t2}", "b cancelled {t2}",
                      "a cancelled {t2}"}));
}

TEST_F(TouchDispatch, EverythingSwallowedMeansNoStandardCall) {
  dispatcher->addTargetedDelegate(receiver("catcher"), 0, true);
  dispatcher->addStandardDelegate(receiver("standard"), 0);
  send(CCTOUCHBEGAN, {0});
  send(CCTOUCHCANCELLED, {0});
  // The standard handler is not called with an empty set.
  EXPECT_EQ(log, (Log{"catcher began t1", "catcher cancelled t1"}));
}

TEST_F(TouchDispatch, RefusedTouchIsNeverFollowedUp) {
  Receiver* picky = receiver("picky");
  picky->claims = false;
  dispatcher->addTargetedDelegate(picky, 0, true);
  send(CCTOUCHBEGAN, {0});
  send(CCTOUCHMOVED, {0});
  send(CCTOUCHENDED, {0});
  // A targeted handler hears later phases only for touches it claimed at began.
  EXPECT_EQ(log, Log{"picky began t1"});
}

TEST_F(TouchDispatch, SelfRemovalTakesEffectAfterTheDispatch) {
  Receiver* quitter = receiver("quitter");
  Receiver* other = receiver("other");
  dispatcher->addTargetedDelegate(quitter, 0, false);
  dispatcher->addTargetedDelegate(other, 1, false);
  // Asks for its own removal on both touches; the second request falls in the same dispatch, while
  // the first is still waiting, and changes nothing.
  quitter->onCall = [&] { dispatcher->removeDelegate(quitter); };
  send(CCTOUCHBEGAN, {0, 1});
  EXPECT_EQ(std::count(log.begin(), log.end(), "quitter began t1"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "quitter began t2"), 1);
  log.clear();
  send(CCTOUCHMOVED, {0, 1});
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.rfind("quitter", 0) == 0; }),
            0);
}

TEST_F(TouchDispatch, RemoveThenAddInsideADispatchKeepsTheOldRegistration) {
  Receiver* first = receiver("first");
  Receiver* flipper = receiver("flipper");
  first->claims = flipper->claims = false;
  dispatcher->addTargetedDelegate(first, 0, false);
  dispatcher->addTargetedDelegate(flipper, 5, false);
  flipper->onCall = once([&] {
    dispatcher->removeDelegate(flipper);
    dispatcher->addTargetedDelegate(flipper, -5, false);  // cancels the removal, priority kept
  });
  send(CCTOUCHBEGAN, {0});
  log.clear();
  send(CCTOUCHBEGAN, {1});
  // Flipper still comes after first, as its old 5 demands; with the new -5 it would lead.
  EXPECT_EQ(log, (Log{"first began t2", "flipper began t2"}));
}

TEST_F(TouchDispatch, AddThenRemoveInsideADispatchLeavesNothing) {
  Receiver* host = receiver("host");
  Receiver* guest = receiver("guest");
  host->claims = false;
  dispatcher->addTargetedDelegate(host, 0, false);
  // The guest is not registered yet when its removal is asked for, so the removal has to cancel
  // the waiting addition.
  host->onCall = once([&] {
    dispatcher->addStandardDelegate(guest, 0);
    dispatcher->removeDelegate(guest);
  });
  send(CCTOUCHBEGAN, {0});
  send(CCTOUCHBEGAN, {1});
  EXPECT_EQ(log, (Log{"host began t1", "host began t2"}));
}

TEST_F(TouchDispatch, AdditionDuringADispatchWaitsForTheNextOne) {
  Receiver* host = receiver("host");
  Receiver* late = receiver("late");
  host->claims = false;
  dispatcher->addTargetedDelegate(host, 0, false);
  host->onCall = once([&] {
    dispatcher->addTargetedDelegate(late, -1, false);
  });
  send(CCTOUCHBEGAN, {0});
  EXPECT_EQ(log, Log{"host began t1"});
  send(CCTOUCHBEGAN, {1});
  EXPECT_EQ(log, (Log{"host began t1", "late began t2", "host began t2"}));
}

TEST_F(TouchDispatch, RemoveAllInsideADispatchAlsoDropsHandlersAddedDuringIt) {
  Receiver* host = receiver("host");
  host->claims = false;
  dispatcher->addTargetedDelegate(host, 0, false);
  host->onCall = once([&] {
    dispatcher->addStandardDelegate(receiver("guest"), 0);
    dispatcher->removeAllDelegates();
  });
  send(CCTOUCHBEGAN, {0});
  send(CCTOUCHBEGAN, {1});
  EXPECT_EQ(log, Log{"host began t1"});
}

// The process ends from inside a handler and never gets back to the dispatch:
// the handlers, the one added during it too, let go of their delegates at once.
TEST_F(TouchDispatch, TheExitInsideADispatchLetsGoOfEveryDelegateAtOnce) {
  // Held by a reference of the test's own, not by the pool, so the counts can still be read after
  // the dispatcher has let go.
  auto* host = new Receiver("host", &log, &names);
  auto* guest = new Receiver("guest", &log, &names);
  host->claims = false;
  dispatcher->addTargetedDelegate(host, 0, false);
  testsupport::drainPool();
  unsigned int hostHeld = 0;
  unsigned int guestHeld = 0;
  host->onCall = once([&] {
    dispatcher->addStandardDelegate(guest, 0);
    dispatcher->releaseAtExit();
    // Lets go of whatever the release only put into the pool, so the counts show the final state.
    testsupport::drainPool();
    // Read inside the hook: after it returns, the end of the dispatch could release the delegates
    // as well and hide a late release.
    hostHeld = host->retainCount();
    guestHeld = guest->retainCount();
  });
  send(CCTOUCHBEGAN, {0});
  EXPECT_EQ(hostHeld, 1u);
  EXPECT_EQ(guestHeld, 1u);
  host->release();
  guest->release();
}

TEST_F(TouchDispatch, TouchesEndingWhileSwitchedOffStayClaimed) {
  Receiver* holder = receiver("holder");
  dispatcher->addTargetedDelegate(holder, 0, true);
  send(CCTOUCHBEGAN, {0});
  dispatcher->setDispatchEvents(false);
  send(CCTOUCHENDED, {0});
  dispatcher->setDispatchEvents(true);
  EXPECT_EQ(log, Log{"holder began t1"});
  // The touch object stays claimed: a later phase for it still reaches the holder.
  send(CCTOUCHCANCELLED, {0});
  EXPECT_EQ(log, (Log{"holder began t1", "holder cancelled t1"}));
}

TEST_F(TouchDispatch, HandlersKeepTheirDelegatesAlive) {
  auto* kept = new Receiver("kept", &log, &names);
  unsigned int before = kept->retainCount();
  dispatcher->addTargetedDelegate(kept, 0, true);
  dispatcher->addStandardDelegate(kept, 0);
  // One reference for the targeted and one for the standard registration.
  EXPECT_EQ(kept->retainCount(), before + 2);
  dispatcher->removeDelegate(kept);  // removes both registrations
  testsupport::drainPool();
  EXPECT_EQ(kept->retainCount(), before);
  dispatcher->removeDelegate(nullptr);
  dispatcher->removeDelegate(kept);  // not registered: nothing
  dispatcher->addTargetedDelegate(nullptr, 0, true);
  send(CCTOUCHBEGAN, {0});
  EXPECT_TRUE(log.empty());
  kept->release();
}

}  // namespace

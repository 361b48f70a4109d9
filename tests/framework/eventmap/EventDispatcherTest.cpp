/*
 * Checks how events reach listeners: type ids handed out by name, the dispatcher's ordering and
 * its behaviour while a dispatch is running, script listeners, dispatchers tied to an owner
 * object, and event maps that group registrations. Native listeners append their names to a shared
 * log, so comparing the log checks both who was called and in what order. Dispatchers, maps and
 * owners are reference counted and released by hand, and popping the pool manager carries out the
 * releases still pending. Checks on what dies with an owner, a map or an event therefore come
 * after a pop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/base/utils/VLStringIntDict.h"
#include "framework/eventmap/InitStaticInt.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventMap.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"

using namespace crane2d;
using vortlane::InitStaticInt;
using vortlane::VLObjectEventDispathcerCenter;

namespace {

constexpr int kType = 424242;

// A native listener that logs and can act on the dispatcher from inside.
class Listener : public CCObject {
 public:
  Listener(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void onEvent(VLEvent* event) {
    m_log->push_back(m_name);
    m_target = event->pTargert;
    if (m_action) m_action(this, event);
  }
  std::vector<std::string>* m_log;
  std::string m_name;
  CCObject* m_target = nullptr;
  VLBaseEventDispatcher* m_dispatcher = nullptr;
  Listener* m_other = nullptr;
  Listener* m_newcomer = nullptr;
  // A plain function pointer takes only lambdas without captures. That is why the dispatcher and
  // the other listeners an action needs are fields of the listener passed to it.
  void (*m_action)(Listener*, VLEvent*) = nullptr;
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { dispatcher = new VLBaseEventDispatcher(); }
  void TearDown() override {
    dispatcher->release();
    CCPoolManager::getInstance()->pop();
  }
  void add(Listener& listener, int priority) {
    listener.m_dispatcher = dispatcher;
    dispatcher->addEventListener(kType, &listener, vlevent_selector(Listener::onEvent), priority, 0);
  }
  bool dispatch() { return dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType)); }

  std::vector<std::string> log;
  VLBaseEventDispatcher* dispatcher = nullptr;
};

TEST(EventTypes, StartupNamesHaveFixedIdsAndNewNamesContinue) {
  EXPECT_EQ(EVT_APPLICATION_ENTER_BACKGROUND, 10001);
  EXPECT_EQ(EVT_APPLICATION_ENTER_FOREGROUND, 10002);
  EXPECT_EQ(EVT_NETWORK_TYPE_CHANGE, 10015);
  EXPECT_EQ(TOUCH_EVENT_DOWN, 10016);
  EXPECT_EQ(EVT_TABCONTROL_CHANGE_SELECT, 10029);
  EXPECT_EQ(InitStaticInt::getEventTypeFromStr("EVT_NETWORK_TYPE_CHANGE"), 10015);
  int fresh = InitStaticInt::getEventTypeFromStr("EVT_SOMETHING_NEW_FOR_THIS_TEST");
  // Only a lower bound: earlier tests in the same process may already have taken some of the ids
  // after 10029.
  EXPECT_GT(fresh, 10029);
  EXPECT_EQ(InitStaticInt::getEventTypeFromStr("EVT_SOMETHING_NEW_FOR_THIS_TEST"), fresh);
  int registered = 0;
  // The temporary looks the name up and writes its id through the pointer; a known name gets its
  // existing id, 10002, and not a new one.
  InitStaticInt("EVT_APPLICATION_ENTER_FOREGROUND", &registered);
  EXPECT_EQ(registered, 10002);
}

TEST(StringIntDict, HandsOutIdsInOrder) {
  vortlane::VLStringIntDict dict(10000);
  int id = 0;
  EXPECT_TRUE(dict.addString("a", id));
  EXPECT_EQ(id, 10001);
  EXPECT_TRUE(dict.addString("b", id));
  EXPECT_EQ(id, 10002);
  // The result tells whether the string was new; the id is written either way, so a repeat still
  // yields 10001.
  EXPECT_FALSE(dict.addString("a", id));
  EXPECT_EQ(id, 10001);
  int untouched = -5;
  EXPECT_FALSE(dict.getInt("missing", untouched));
  EXPECT_EQ(untouched, -5);
}

TEST_F(EventDispatcherTest, PriorityOrderThenAddingOrderAndNoDuplicates) {
  Listener first(&log, "first"), second(&log, "second"), early(&log, "early");
  add(first, 0);
  add(second, 0);
  add(early, -1);
  add(first, 0);  // duplicate: ignored
  EXPECT_TRUE(dispatch());
  EXPECT_EQ(log, (std::vector<std::string>{"early", "first", "second"}));
  EXPECT_EQ(first.m_target, dispatcher);  // a self-owned dispatcher is the target
}

TEST_F(EventDispatcherTest, StopImmediatePropagationSkipsLaterListeners) {
  Listener stopper(&log, "stopper"), later(&log, "later");
  stopper.m_action = [](Listener*, VLEvent* event) { event->stopImmediatePropagation(); };
  add(stopper, 0);
  add(later, 1);
  EXPECT_TRUE(dispatch());
  EXPECT_EQ(log, std::vector<std::string>{"stopper"});
}

// Changes made inside a dispatch apply from the next one. The running pass still calls the victim,
// removed ahead of its turn, and leaves out the newcomer even though its priority 5 would come
// after the others.
TEST_F(EventDispatcherTest, RemovedDuringDispatchIsCalledOnceMoreAddedIsNot) {
  Listener remover(&log, "remover"), victim(&log, "victim"), newcomer(&log, "newcomer");
  remover.m_other = &victim;
  remover.m_newcomer = &newcomer;
  remover.m_action = [](Listener* self, VLEvent*) {
    self->m_dispatcher->removeEventListener(kType, self->m_other, vlevent_selector(Listener::onEvent), 0);
    self->m_dispatcher->addEventListener(kType, self->m_newcomer, vlevent_selector(Listener::onEvent), 5, 0);
  };
  add(remover, 0);
  add(victim, 1);
  dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "victim"}));
  log.clear();
  // The remover acts again in this pass: the victim is already gone and the newcomer already
  // listed, so removing an absent listener and adding a present one must both be harmless.
  dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "newcomer"}));
}

TEST_F(EventDispatcherTest, NestedDispatchRunsToCompletionFirst) {
  Listener outer(&log, "outer"), inner(&log, "inner");
  static int depth;
  // Reset for a repeated run in the same process, since a static keeps its value; it is static
  // because the lambda cannot capture.
  depth = 0;
  outer.m_action = [](Listener* self, VLEvent*) {
    if (depth++ == 0) self->m_dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType));
  };
  add(outer, 0);
  add(inner, 1);
  dispatch();
  // The first outer dispatches again: the nested pass logs outer and inner, then the interrupted
  // pass goes on to its own inner. Without the depth check the nested outer would dispatch without
  // end.
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "outer", "inner", "inner"}));
}

TEST_F(EventDispatcherTest, AllRemovedAnswersFalseButSetsTarget) {
  Listener only(&log, "only");
  add(only, 0);
  dispatcher->removeEventListener(kType, &only, vlevent_selector(Listener::onEvent), 0);
  // Kept in a variable because the target is read after the dispatch: it is set even though the
  // type's last listener is gone.
  VLEvent* event = VLEvent::gerVLEvent(kType);
  EXPECT_FALSE(dispatcher->dispatchEvent(event));
  EXPECT_EQ(event->pTargert, dispatcher);
  EXPECT_FALSE(dispatcher->hasEventListener(kType));
  EXPECT_FALSE(dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType + 1)));
}

TEST_F(EventDispatcherTest, ScriptListenersGetClassNamesAndReleaseTheirIds) {
  testsupport::ScopedScriptEngine scripts;
  dispatcher->addEventListenerScript(kType, 7, 0, 0);  // no function: ignored
  dispatcher->addEventListenerScript(kType, 7, 3, 0);
  dispatcher->addEventListenerScript(kType, 8, 3, 0);
  dispatcher->addEventListenerScript(kType, 7, 3, 0);  // duplicate releases the new pair
  EXPECT_EQ(scripts.engine->count("unRegisterVLFunction"), 1);

  dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType, 5));
  dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType, std::string("text")));
  dispatcher->dispatchEvent(VLEvent::gerVLEventLuaEvent(kType, 9));
  std::vector<std::string> classNames;
  int luaEventCalls = 0;
  for (const auto& call : scripts.engine->calls) {
    if (call.name == "executeVLFunctionWithVLEvent") classNames.push_back(call.text);
    luaEventCalls += call.name == "executeVLFunctionWithLuaEvent";
  }
  // Two listeners hear each event, so both plain events give their class name twice, while the
  // script event goes through a different engine call, also twice.
  EXPECT_EQ(classNames, (std::vector<std::string>{"VLEventInt", "VLEventInt", "VLEventString", "VLEventString"}));
  EXPECT_EQ(luaEventCalls, 2);
  // The event gives up its script id when the pool lets it go, once, although two listeners
  // received it.
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(scripts.engine->count("unRegisterLuaEvent"), 1);

  dispatcher->removeEventListenerScript(kType, 8, 3);
  EXPECT_EQ(scripts.engine->count("unRegisterVLFunction"), 3);  // freed record + the call's own pair
}

TEST(ObjectDispatchers, OwnedDispatcherDiesWithItsOwner) {
  std::vector<std::string> log;
  auto* owner = new CCObject();
  VLObjectEventDispathcerCenter* center = VLObjectEventDispathcerCenter::instance();
  EXPECT_EQ(center->getEventDispatcherByNode(owner), nullptr);
  VLBaseEventDispatcher* dispatcher = center->createOrGetEventDispatcherByNode(owner);
  EXPECT_EQ(center->createOrGetEventDispatcherByNode(owner), dispatcher);
  EXPECT_TRUE(center->haveEventDispatcherByNode(owner));
  dispatcher->retain();  // held elsewhere, like a display node does

  Listener listener(&log, "l");
  dispatcher->addEventListener(kType, &listener, vlevent_selector(Listener::onEvent), 0, 0);
  dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType));
  EXPECT_EQ(listener.m_target, owner);

  unsigned int ownerID = owner->m_uID;
  owner->release();
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(CCObject::eventDispatcherMap.count(ownerID), 0u);
  EXPECT_TRUE(dispatcher->isDelegateTargetDead());
  // The extra retain keeps the dispatcher usable after its owner is gone, but it then refuses to
  // dispatch: the log stays at the one entry from before.
  EXPECT_FALSE(dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType)));
  EXPECT_EQ(log.size(), 1u);
  dispatcher->release();
  CCPoolManager::getInstance()->pop();

  EXPECT_EQ(center->createOrGetEventDispatcherByNode(nullptr), nullptr);
  EXPECT_FALSE(center->haveEventDispatcherByNode(nullptr));
}

// The owner is given straight to the constructor instead of going through the center, so nothing
// here registers the pair. Such a dispatcher counts as dead at once: it reports no listener even
// after one was added.
TEST(ObjectDispatchers, DispatcherOfAnOwnerOutsideTheRegistryIsDead) {
  CCObject owner;
  auto* dispatcher = new VLBaseEventDispatcher(&owner);
  std::vector<std::string> log;
  Listener listener(&log, "l");
  dispatcher->addEventListener(kType, &listener, vlevent_selector(Listener::onEvent), 0, 0);
  EXPECT_FALSE(dispatcher->hasEventListener(kType));
  EXPECT_FALSE(dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType)));
  dispatcher->release();
  CCPoolManager::getInstance()->pop();
}

}  // namespace

namespace {

TEST(EventMaps, MappedListenersGoWithTheMap) {
  std::vector<std::string> log;
  auto* dispatcher = new VLBaseEventDispatcher();
  Listener a(&log, "a"), b(&log, "b");
  auto* map = new vortlane::VLEventMap(dispatcher);
  EXPECT_STREQ(map->getClassName(), "vortlane::VLEventMap");
  map->mapListener(dispatcher, kType, &a, vlevent_selector(Listener::onEvent), 0);
  map->mapListener(dispatcher, kType, &b, vlevent_selector(Listener::onEvent), 1);
  dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  map->unmapListener(dispatcher, kType, &a, vlevent_selector(Listener::onEvent));
  dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType));
  // Two calls from the first dispatch plus b alone from the second make 3; the count must stay
  // there once the map is gone.
  EXPECT_EQ(log.size(), 3u);
  map->release();  // the rest goes with the map
  CCPoolManager::getInstance()->pop();
  dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType));
  EXPECT_EQ(log.size(), 3u);
  dispatcher->release();
  CCPoolManager::getInstance()->pop();
}

TEST(EventMaps, TheSameListenerUnderATypeIsRecordedOnce) {
  std::vector<std::string> log;
  auto* dispatcher = new VLBaseEventDispatcher();
  Listener a(&log, "a");
  auto* map = new vortlane::VLEventMap();
  map->mapListener(dispatcher, kType, &a, vlevent_selector(Listener::onEvent), 0);
  // Each recorded entry holds the dispatcher with one retain, so the retain count shows how many
  // entries the map has. The second mapping differs only in priority and adds none, hence priority
  // is not part of what identifies an entry.
  const unsigned int heldOnce = dispatcher->retainCount();
  map->mapListener(dispatcher, kType, &a, vlevent_selector(Listener::onEvent), 3);
  EXPECT_EQ(dispatcher->retainCount(), heldOnce);
  map->mapListener(dispatcher, kType + 1, &a, vlevent_selector(Listener::onEvent), 0);  // another type
  EXPECT_EQ(dispatcher->retainCount(), heldOnce + 1);
  map->unmapListener(dispatcher, kType, &a, vlevent_selector(Listener::onEvent));
  map->unmapListener(dispatcher, kType + 1, &a, vlevent_selector(Listener::onEvent));
  // What remains is the test's own reference from new.
  EXPECT_EQ(dispatcher->retainCount(), 1u);  // no entry is left behind
  dispatcher->dispatchEvent(VLEvent::gerVLEvent(kType));
  EXPECT_TRUE(log.empty());
  map->release();
  dispatcher->release();
  CCPoolManager::getInstance()->pop();
}

TEST(EventMaps, FactoryKnowsTheEventMapFromStartUp) {
  vortlane::ReflexClassFactory::Creator creator = vortlane::ReflexClassFactory::creatorFor("vortlane::VLEventMap");
  ASSERT_NE(creator, nullptr);
  // A later registration under the same name, even a null one, must not replace the creator.
  vortlane::ReflexClassFactory::RegistClass("vortlane::VLEventMap", nullptr);  // the first one stays
  EXPECT_EQ(vortlane::ReflexClassFactory::creatorFor("vortlane::VLEventMap"), creator);
  CCObject* made = creator();
  EXPECT_STREQ(static_cast<vortlane::IVLEventMap*>(made)->getClassName(), "vortlane::VLEventMap");
  CCPoolManager::getInstance()->pop();
}

}  // namespace

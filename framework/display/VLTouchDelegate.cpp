/*
 * Keeps one record per active touch and turns the engine's touch calls into bubbling events. The
 * down call stores the track of nodes under the finger; moves compare the present track with the
 * last one and with the down track; the end compares the lift with the down track, sends up and
 * click events and drops the record. Listeners run in the middle of these methods and may end the
 * record, so moves and the end hold a reference of their own.
 */
#include "framework/display/VLTouchDelegate.h"

#include <set>

#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "framework/display/VLTouchable.h"
#include "framework/eventmap/VLEventTypes.h"

using crane2d::CCEvent;
using crane2d::CCNode;
using crane2d::CCTouch;

namespace vortlane {

namespace {

// The dispatcher asks targeted delegates with lower numbers first.
constexpr int kTouchPriority = -128;

// Every ancestor the node has now lets touches through to its children.
bool isReachable(CCNode* node) {
  for (CCNode* up = node->getParent(); up; up = up->getParent()) {
    if (!up->getIsTouchChildren()) return false;
  }
  return true;
}

}  // namespace

VLTouchDelegate* VLTouchDelegate::instance() {
  static VLTouchDelegate* shared = [] {
    auto* layer = new VLTouchDelegate();
    layer->init();
    return layer;
  }();
  return shared;
}

VLTouchDelegate::~VLTouchDelegate() {
  for (auto& entry : m_hitLists) entry.second->release();
}

bool VLTouchDelegate::init() {
  const bool ok = CCLayer::init();
  setIsTouchEnabled(true);
  return ok;
}

void VLTouchDelegate::registerWithTouchDispatcher() {
  // False means that touches aren't swallowed, so delegates further down still get them.
  crane2d::CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

VLTouchHitList* VLTouchDelegate::createOrGetVLTouchHitList(CCTouch* touch) {
  // The reference points into the map: a new touch inserts a null slot, filled on the next line.
  // The map owns the reference from new.
  VLTouchHitList*& list = m_hitLists[touch];
  if (!list) list = new VLTouchHitList(touch);
  return list;
}

void VLTouchDelegate::cleanTouchTrackList(CCTouch* touch) {
  auto found = m_hitLists.find(touch);
  if (found == m_hitLists.end()) return;
  found->second->release();
  m_hitLists.erase(found);
}

bool VLTouchDelegate::ccTouchBegan(CCTouch* touch, CCEvent* event) {
  CCNode* hit = touchable::hitTest(touch, event);
  VLTouchHitList* list = createOrGetVLTouchHitList(touch);
  const int count = touchable::genTouchTrackList(hit, list->downTrack);
  touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_DOWN, touch, event, list->downTrack, count);
  // Claiming the touch is what makes the dispatcher deliver its later moves and end.
  return true;
}

void VLTouchDelegate::ccTouchMoved(CCTouch* touch, CCEvent* event) {
  CCNode* hit = touchable::hitTest(touch, event);
  VLTouchHitList* list = createOrGetVLTouchHitList(touch);
  list->retain();  // a listener may end the touch's record
  VLTouchTrack previous;
  // The swap hands over the last track and leaves an empty one to fill.
  previous.swap(list->moveTrack);
  VLTouchTrack& now = list->moveTrack;
  touchable::genTouchTrackList(hit, now);
  if (!now.empty()) {
    // Finds the lowest node common to both tracks; nodes below it were left or entered. From A, B,
    // scene to C, B, scene gives e = 1 and f = 1: A gets roll-out, C gets roll-in. With no common
    // node, as on the first move, neither is sent.
    int e = -1;
    int f = -1;
    for (int i = 0; i < now.count() && e < 0; ++i) {
      const int at = previous.indexOf(now.at(i));
      if (at >= 0) {
        e = i;
        f = at;
      }
    }
    if (f > 0) {
      touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_MOVE_ROLL_OUT, touch, event, previous, f);
    }
    if (e > 0) {
      touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_MOVE_ROLL_IN, touch, event, now, e);
    }
    const VLTouchTrack& down = list->downTrack;
    touchable::dispatchEventBytrackFromBottomToTop(
        TOUCH_EVENT_MOVE_SENSITIVE, touch, event, now, now.count(),
        [&down](CCNode* node) { return down.indexOf(node) >= 0; });
    // Unlike the sensitive event above, this one also reaches nodes the touch didn't start on.
    touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_MOVE_ROLL, touch, event, now, now.count());
  }
  previous.clear();
  // Goes to the nodes first pressed, wherever the finger is now, so a drag continues outside them.
  touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_MOVE, touch, event, list->downTrack,
                                                 list->downTrack.count());
  list->release();
}

void VLTouchDelegate::ccTouchEnded(CCTouch* touch, CCEvent* event) {
  CCNode* hit = touchable::hitTest(touch, event);
  VLTouchHitList* list = createOrGetVLTouchHitList(touch);
  list->retain();
  VLTouchTrack release;
  touchable::genTouchTrackList(hit, release);
  const VLTouchTrack& down = list->downTrack;
  // Judged as the finger lifts: a scroller that ends its drag on the up event
  // switches its children's touches back on, yet they get no up-anyway or click.
  std::set<CCNode*> clickableAtLift;
  for (int i = 0; i < down.count(); ++i) {
    CCNode* node = down.at(i);
    if (node->getIsTouchEnable() && isReachable(node)) clickableAtLift.insert(node);
  }
  auto clickable = [&clickableAtLift](CCNode* node) { return clickableAtLift.count(node) > 0; };
  auto wentDown = [&down](CCNode* node) { return down.indexOf(node) >= 0; };
  touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_UP, touch, event, release, release.count());
  touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_UP_ANYWAY, touch, event, down, down.count(),
                                                 clickable);
  // The accurate click needs the node under the finger at both down and lift; the plain click
  // below only needs it to have been pressed and touchable at lift.
  touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_CLICK_ACCURATE, touch, event, release,
                                                 release.count(), wentDown);
  touchable::dispatchEventBytrackFromBottomToTop(TOUCH_EVENT_CLICK, touch, event, down, down.count(),
                                                 clickable);
  release.clear();
  list->release();
  // Finds nothing if a listener has already ended the record, and then does nothing.
  cleanTouchTrackList(touch);
}

// Sends no event; the record goes without an up or a click.
void VLTouchDelegate::ccTouchCancelled(CCTouch* touch, CCEvent*) { cleanTouchTrackList(touch); }

}  // namespace vortlane

/*
 * Feeds engine accelerometer samples to registered native and script callbacks. Opening with a
 * callback stores it under a new id and attaches the shared delegate to the engine if it is not
 * attached yet. Each sample then goes through didAccelerate, which adds it to the sum, applies the
 * threshold, calls the callbacks and finally may keep the sample for polling. Closing an id drops
 * its callback and detaches the delegate once none is left.
 */
#include "framework/movieclip/delegate/VLAccelerometer.h"

#include <cmath>
#include <vector>

#include "crane2d/platform/CCAccelerometer.h"
#include "crane2d/platform/CCCommon.h"
#include "framework/base/luasupport/VLScriptEngine.h"

using crane2d::CCObject;

namespace vortlane {

namespace {

// The map owns one reference to each callback, taken over from the caller. An old callback under
// the same id is released first.
template <class Callback>
void store(std::map<int, Callback*>& callbacks, int id, Callback* callback) {
  auto found = callbacks.find(id);
  if (found != callbacks.end()) found->second->release();
  callbacks[id] = callback;
}

// Reports whether the id was present, which tells delCallback whether to look in the script map
// too.
template <class Callback>
bool drop(std::map<int, Callback*>& callbacks, int id) {
  auto found = callbacks.find(id);
  if (found == callbacks.end()) return false;
  found->second->release();
  callbacks.erase(found);
  return true;
}

template <class Callback>
void dropAll(std::map<int, Callback*>& callbacks) {
  for (auto& entry : callbacks) entry.second->release();
  callbacks.clear();
}

// Calls `call` for each callback of a held copy that is still stored when its
// turn comes, so callbacks may open and close callbacks while being called.
template <class Callback, class Call>
void callEach(std::map<int, Callback*>& callbacks, Call call) {
  // The copy keeps iteration valid while the map changes, and the extra references keep a callback
  // alive if it closes itself. Callbacks added during the loop are first called for the next
  // sample.
  std::vector<std::pair<int, Callback*>> held(callbacks.begin(), callbacks.end());
  for (auto& entry : held) entry.second->retain();
  for (auto& entry : held) {
    auto found = callbacks.find(entry.first);
    if (found != callbacks.end() && found->second == entry.second) call(entry.second);
  }
  for (auto& entry : held) entry.second->release();
}

}  // namespace

VLAccelerometerDelegate::VLAccelerometerDelegate()
    : m_pKept(new VLAcceleration()), m_pCurrent(new VLAcceleration()), m_pSum(new VLAcceleration()) {}

VLAccelerometerDelegate::~VLAccelerometerDelegate() {
  dropAll(m_native);
  dropAll(m_script);
  m_pKept->release();
  m_pCurrent->release();
  m_pSum->release();
}

void VLAccelerometerDelegate::addCallback(int id, CCObject* target, crane2d::SEL_CallFuncO selector) {
  store(m_native, id, new FuncCallFuncODelegate(target, selector));
}

void VLAccelerometerDelegate::addCallback(int id, crane2d::VLScriptTargetID targetID, int functionID) {
  store(m_script, id, new VLLuaFunctionDelegate(targetID, functionID));
}

void VLAccelerometerDelegate::delCallback(int id) {
  if (!drop(m_native, id)) drop(m_script, id);
}

// Hands out a copy, so later samples do not change what the caller holds. With markRead false the
// kept sample stays unread and is not replaced.
VLAcceleration* VLAccelerometerDelegate::getVLAcceleration(bool markRead) {
  auto* copy = new VLAcceleration(m_pKept->x, m_pKept->y, m_pKept->z, m_pKept->timestamp);
  copy->autorelease();
  if (markRead) m_isNew = false;
  return copy;
}

void VLAccelerometerDelegate::didAccelerate(crane2d::CCAcceleration* sample) {
  // Summed before the threshold test, so dropped samples count as well.
  m_pSum->init(m_pSum->x + sample->x, m_pSum->y + sample->y, m_pSum->z + sample->z,
               m_pSum->timestamp + sample->timestamp);
  // A sample is dropped only if all three axes are below the threshold. With 0.5, (0.1, 0.6, 0)
  // passes because of y; with the default 0 nothing is dropped.
  if (std::fabs(sample->x) < m_distance && std::fabs(sample->y) < m_distance &&
      std::fabs(sample->z) < m_distance) {
    return;
  }
  m_pCurrent->init(sample->x, sample->y, sample->z, sample->timestamp);
  // Runs before the sample is kept, so a callback that marks the old one as read makes room for
  // this one. An unread sample is otherwise left in place.
  callBack();
  if (m_isNew) {
    crane2d::CCLog("didAccelerate is not new!!");
  } else {
    m_pKept->init(sample->x, sample->y, sample->z, sample->timestamp);
    m_isNew = true;
  }
}

void VLAccelerometerDelegate::callBack() {
  // All callbacks get the same object, which the next passing sample overwrites; one that needs
  // the values later must copy them. Native callbacks run before script ones, each group by
  // ascending id.
  VLAcceleration* current = m_pCurrent;
  callEach(m_native, [current](FuncCallFuncODelegate* callback) { callback->doCallback(current); });
  callEach(m_script, [current](VLLuaFunctionDelegate* callback) {
    if (crane2d::CCScriptEngineProtocol* engine = scriptEngine()) {
      engine->executeVLAccelerationCallback(callback->getTargetID(), callback->getFunctionID(),
                                            current);
    }
  });
}

bool VLAccelerometer::isOpened = false;
int VLAccelerometer::index = 0;

VLAccelerometerDelegate* VLAccelerometer::vlAccelerometerDelegate() {
  // Created on first use and never released.
  static VLAccelerometerDelegate* shared = new VLAccelerometerDelegate();
  return shared;
}

bool VLAccelerometer::open() {
  // The sum restarts only when the feed goes from closed to open; opening again while it runs
  // leaves it alone and returns false.
  if (isOpened) return false;
  vlAccelerometerDelegate()->resetSum();
  crane2d::CCAccelerometer::sharedAccelerometer()->setDelegate(vlAccelerometerDelegate());
  isOpened = true;
  return true;
}

int VLAccelerometer::open(CCObject* target, crane2d::SEL_CallFuncO selector) {
  // Native and script callbacks draw from one counter, so an id names a single callback across
  // both maps. The first id is 1.
  const int id = ++index;
  vlAccelerometerDelegate()->addCallback(id, target, selector);
  open();
  return id;
}

int VLAccelerometer::open(crane2d::VLScriptTargetID targetID, int functionID) {
  const int id = ++index;
  vlAccelerometerDelegate()->addCallback(id, targetID, functionID);
  open();
  return id;
}

// Only detaches the delegate: stored callbacks remain and receive samples again after the next
// open.
void VLAccelerometer::close() {
  if (!isOpened) return;
  crane2d::CCAccelerometer::sharedAccelerometer()->setDelegate(nullptr);
  isOpened = false;
}

void VLAccelerometer::close(int id) {
  VLAccelerometerDelegate* delegate = vlAccelerometerDelegate();
  delegate->delCallback(id);
  if (!delegate->hasCallbacks()) close();
}

}  // namespace vortlane

/*
 * Builds actions out of other actions by mapping the outer progress t onto the inner ones. Each
 * composite keeps a reference to its inner actions, works out its own duration from theirs where
 * it has one, and passes start, update and stop on to them. A sequence splits t at a boundary, a
 * spawn hands the same t to both, a repeat cuts it into rounds and a reverse-time action mirrors
 * it; repeat-forever works on step instead. Inner actions carry running state, so one instance
 * must not serve in two places at once, and copies are made deep for that reason.
 */
#include "crane2d/actions/CCActionComposite.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/cocoa/CCArray.h"

namespace crane2d {

using actions::copyAction;
using actions::hold;
using actions::made;
using actions::refuseNull;

namespace {

// The null checks run before anything is allocated, and they stop at the first null, so one call
// reports one missing action.
template <typename Pair>
Pair* pairOf(CCFiniteTimeAction* one, CCFiniteTimeAction* two, const char* factory) {
  if (refuseNull(one, factory) || refuseNull(two, factory)) return nullptr;
  return made<Pair>([&](Pair* pair) { return pair->initOneTwo(one, two); });
}

// ((a, b), c), ... with Pair::actionOneTwo; a single action as it is.
template <typename Pair>
CCFiniteTimeAction* foldList(CCFiniteTimeAction* first, va_list args) {
  CCFiniteTimeAction* folded = first;
  // A null first action ends the loop before any argument is read. Otherwise the list needs its
  // closing null, as va_arg cannot tell where the arguments end.
  while (folded) {
    auto* next = va_arg(args, CCFiniteTimeAction*);
    if (!next) break;
    folded = Pair::actionOneTwo(folded, next);
  }
  return folded;
}

template <typename Pair>
Pair* foldArray(CCArray* array, const char* factory) {
  // A single element would come through the loop unwrapped and need not be a Pair, so the cast at
  // the end depends on having at least two.
  if (!array || array->count() < 2) return nullptr;
  CCFiniteTimeAction* folded = nullptr;
  for (unsigned int i = 0; i < array->count(); ++i) {
    auto* action = dynamic_cast<CCFiniteTimeAction*>(array->objectAtIndex(i));
    if (refuseNull(action, factory)) return nullptr;
    folded = folded ? Pair::actionOneTwo(folded, action) : action;
  }
  return static_cast<Pair*>(folded);
}

}  // namespace

// Sequence

CCSequence::~CCSequence() {
  for (CCFiniteTimeAction*& action : m_pActions) hold<CCFiniteTimeAction>(action, nullptr);
}

CCSequence* CCSequence::actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  return pairOf<CCSequence>(one, two, "CCSequence::actionOneTwo");
}

CCFiniteTimeAction* CCSequence::actions(CCFiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  CCFiniteTimeAction* folded = foldList<CCSequence>(first, args);
  va_end(args);
  return folded;
}

CCSequence* CCSequence::actionsWithArrayLua(CCArray* array) {
  return foldArray<CCSequence>(array, "CCSequence::actionsWithArrayLua");
}

bool CCSequence::initOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  if (!one || !two) return false;
  initWithDuration(one->getDuration() + two->getDuration());
  hold(m_pActions[0], one);
  hold(m_pActions[1], two);
  return true;
}

CCObject* CCSequence::copyWithZone(CCZone* zone) {
  return copyAction<CCSequence, CCActionInterval>(this, zone, [&](CCSequence* copy) {
    // The copies are owned here and the init takes references of its own, so both are released
    // once it has run.
    auto* one = static_cast<CCFiniteTimeAction*>(m_pActions[0]->copy());
    auto* two = static_cast<CCFiniteTimeAction*>(m_pActions[1]->copy());
    copy->initOneTwo(one, two);
    one->release();
    two->release();
  });
}

void CCSequence::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // The share of the progress that belongs to the first action: durations 1 and 3 give 0.25.
  m_split = m_pActions[0]->getDuration() / m_fDuration;
  // No action has been entered yet. Without this reset a second run would skip the first action's
  // start.
  m_last = -1;
}

// Stops both actions whichever was running. The first has usually been stopped by update already,
// so an action's stop has to stand being called twice.
void CCSequence::stop() {
  m_pActions[0]->stop();
  m_pActions[1]->stop();
  CCAction::stop();
}

// Maps t onto one of the two actions. With durations 1 and 3, t = 0.1 falls in the first at 0.1 /
// 0.25 = 0.4, and t = 0.625 in the second at 0.375 / 0.75 = 0.5.
void CCSequence::update(ccTime t) {
  int found = 0;
  ccTime newT = 0;
  if (t < m_split) {
    newT = m_split != 0 ? t / m_split : 1;
  } else {
    found = 1;
    // When the second action has no duration the split is 1, and it is run straight to its end,
    // where the formula would give 0 / 0.
    newT = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
  }
  if (found == 1 && m_last == -1) {
    // The first frame already fell into the second action: the first one
    // still runs to its end.
    m_pActions[0]->startWithTarget(m_pTarget);
    m_pActions[0]->update(1.0);
    m_pActions[0]->stop();
  }
  // On a change the old action is brought to exactly 1 and stopped before the new one starts, so
  // the new one reads the finished state. After the catch-up above m_last is still -1, so the
  // first action is not ended twice.
  if (found != m_last) {
    if (m_last != -1) {
      m_pActions[m_last]->update(1.0);
      m_pActions[m_last]->stop();
    }
    m_pActions[found]->startWithTarget(m_pTarget);
  }
  m_pActions[found]->update(newT);
  m_last = found;
}

// The order is swapped as well as each part: a then b becomes b reversed, then a reversed. A part
// whose reverse is null makes the whole result null.
CCActionInterval* CCSequence::reverse() {
  return actionOneTwo(m_pActions[1]->reverse(), m_pActions[0]->reverse());
}

// Spawn

CCSpawn::~CCSpawn() {
  hold<CCFiniteTimeAction>(m_pOne, nullptr);
  hold<CCFiniteTimeAction>(m_pTwo, nullptr);
}

CCSpawn* CCSpawn::actionOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  return pairOf<CCSpawn>(one, two, "CCSpawn::actionOneTwo");
}

CCFiniteTimeAction* CCSpawn::actions(CCFiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  CCFiniteTimeAction* folded = foldList<CCSpawn>(first, args);
  va_end(args);
  return folded;
}

CCSpawn* CCSpawn::actionsWithArrayLua(CCArray* array) {
  return foldArray<CCSpawn>(array, "CCSpawn::actionsWithArrayLua");
}

bool CCSpawn::initOneTwo(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  if (!one || !two) return false;
  const ccTime d1 = one->getDuration();
  const ccTime d2 = two->getDuration();
  initWithDuration(d1 > d2 ? d1 : d2);
  hold(m_pOne, one);
  hold(m_pTwo, two);
  // Pad the shorter one so both reach their ends together.
  if (d1 > d2) {
    // With lengths 3 and 1 the second becomes a sequence of itself and a delay of 2, which is also
    // 3 long. The sequence is built before the slot lets go of the plain action.
    hold<CCFiniteTimeAction>(m_pTwo, CCSequence::actionOneTwo(two, CCDelayTime::actionWithDuration(d1 - d2)));
  } else if (d1 < d2) {
    hold<CCFiniteTimeAction>(m_pOne, CCSequence::actionOneTwo(one, CCDelayTime::actionWithDuration(d2 - d1)));
  }
  return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* zone) {
  return copyAction<CCSpawn, CCActionInterval>(this, zone, [&](CCSpawn* copy) {
    // The members may already be padded sequences, so their delays are copied with them and the
    // init normally finds equal lengths.
    auto* one = static_cast<CCFiniteTimeAction*>(m_pOne->copy());
    auto* two = static_cast<CCFiniteTimeAction*>(m_pTwo->copy());
    copy->initOneTwo(one, two);
    one->release();
    two->release();
  });
}

void CCSpawn::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pOne->startWithTarget(target);
  m_pTwo->startWithTarget(target);
}

void CCSpawn::stop() {
  m_pOne->stop();
  m_pTwo->stop();
  CCAction::stop();
}

// Both take t unscaled, which is right only because the init made them equally long. The first is
// updated first, so the second wins where both set the same property.
void CCSpawn::update(ccTime t) {
  m_pOne->update(t);
  m_pTwo->update(t);
}

// In a padded part the delay now comes first, so the shorter action starts late, as a mirrored run
// requires.
CCActionInterval* CCSpawn::reverse() { return actionOneTwo(m_pOne->reverse(), m_pTwo->reverse()); }

// Repeat

CCRepeat::~CCRepeat() { hold<CCFiniteTimeAction>(m_pOther, nullptr); }

CCRepeat* CCRepeat::actionWithAction(CCFiniteTimeAction* action, unsigned int times) {
  if (refuseNull(action, "CCRepeat::actionWithAction")) return nullptr;
  return made<CCRepeat>([&](CCRepeat* r) { return r->initWithAction(action, times); });
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
  if (!action) return false;
  initWithDuration(action->getDuration() * times);
  m_uTimes = times;
  hold(m_pOther, action);
  m_uTotal = 0;
  return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* zone) {
  return copyAction<CCRepeat, CCActionInterval>(this, zone, [&](CCRepeat* copy) {
    auto* other = static_cast<CCFiniteTimeAction*>(m_pOther->copy());
    copy->initWithAction(other, m_uTimes);
    other->release();
  });
}

// Counts rounds instead of time, because with one round finished per frame the last ones may fall
// after the duration has passed. Zero times is done at once.
bool CCRepeat::isDone() { return m_uTotal == m_uTimes; }

void CCRepeat::startWithTarget(CCNode* target) {
  // Lets a finished repeat run again, for example inside another repeat.
  m_uTotal = 0;
  CCActionInterval::startWithTarget(target);
  m_pOther->startWithTarget(target);
}

void CCRepeat::stop() {
  m_pOther->stop();
  CCAction::stop();
}

void CCRepeat::update(ccTime t) {
  if (m_uTotal >= m_uTimes) return;
  // Progress counted in rounds: 3 times at t = 0.5 gives 1.5. If no round has ended yet, the first
  // is finished, the second started and updated to 0.5. A jump straight to t = 1 gives 3, which
  // finishes one round now and leaves the rest to later updates.
  const ccTime u = m_uTimes * t;
  if (u >= m_uTotal + 1.0) {
    // A round ends exactly, and at most one per frame: a long frame or a
    // round of no duration never runs several rounds' callbacks at once.
    m_pOther->update(1.0);
    ++m_uTotal;
    // After the last round the inner action stays at its end and is not restarted; stop() ends it.
    if (m_uTotal == m_uTimes) return;
    m_pOther->stop();
    m_pOther->startWithTarget(m_pTarget);
    // The new round ends in a later frame when this one reaches past it.
    if (u - m_uTotal < 1.0) m_pOther->update(u - m_uTotal);
    return;
  }
  // Only reached inside a round. At a round's end fmod would give 0 and throw the action back to
  // its beginning, so the branch above handles that case.
  m_pOther->update(std::fmod(u, 1.0));
}

CCActionInterval* CCRepeat::reverse() { return actionWithAction(m_pOther->reverse(), m_uTimes); }

// Repeat forever

CCRepeatForever::~CCRepeatForever() { hold<CCActionInterval>(m_pOther, nullptr); }

CCRepeatForever* CCRepeatForever::actionWithAction(CCActionInterval* action) {
  if (refuseNull(action, "CCRepeatForever::actionWithAction")) return nullptr;
  return made<CCRepeatForever>([&](CCRepeatForever* r) { return r->initWithAction(action); });
}

// Sets no duration, as the action has no end; progress comes from the inner action's own clock.
bool CCRepeatForever::initWithAction(CCActionInterval* action) {
  if (!action) return false;
  hold(m_pOther, action);
  return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* zone) {
  return copyAction<CCRepeatForever, CCActionInterval>(this, zone, [&](CCRepeatForever* copy) {
    auto* other = static_cast<CCActionInterval*>(m_pOther->copy());
    copy->initWithAction(other);
    other->release();
  });
}

bool CCRepeatForever::isDone() { return false; }

void CCRepeatForever::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pOther->startWithTarget(target);
}

// Replaces the base step, so the time goes straight to the inner action. At most one restart
// happens per call, and time beyond a whole further round is noticed on the next step.
void CCRepeatForever::step(ccTime dt) {
  m_pOther->step(dt);
  if (m_pOther->isDone()) {
    // The time past the end carries into the next round.
    const ccTime diff = m_pOther->getElapsed() - m_pOther->getDuration();
    m_pOther->startWithTarget(m_pTarget);
    m_pOther->step(0);
    m_pOther->step(diff);
  }
}

CCActionInterval* CCRepeatForever::reverse() { return actionWithAction(m_pOther->reverse()); }

// Reverse time

CCReverseTime::~CCReverseTime() { hold<CCFiniteTimeAction>(m_pOther, nullptr); }

CCReverseTime* CCReverseTime::actionWithAction(CCFiniteTimeAction* action) {
  if (refuseNull(action, "CCReverseTime::actionWithAction")) return nullptr;
  return made<CCReverseTime>([&](CCReverseTime* r) { return r->initWithAction(action); });
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* action) {
  if (!action) return false;
  initWithDuration(action->getDuration());
  hold(m_pOther, action);
  return true;
}

CCObject* CCReverseTime::copyWithZone(CCZone* zone) {
  return copyAction<CCReverseTime, CCActionInterval>(this, zone, [&](CCReverseTime* copy) {
    auto* other = static_cast<CCFiniteTimeAction*>(m_pOther->copy());
    copy->initWithAction(other);
    other->release();
  });
}

void CCReverseTime::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // The inner action is started normally, so it takes its starting values from the target as it is
  // now, before running from its end to its beginning.
  m_pOther->startWithTarget(target);
}

void CCReverseTime::stop() {
  m_pOther->stop();
  CCAction::stop();
}

// At t = 0.25 the inner action is shown at 0.75, and at t = 1 it is back at 0.
void CCReverseTime::update(ccTime t) { m_pOther->update(1 - t); }

CCActionInterval* CCReverseTime::reverse() {
  // Backwards twice is forwards, so a copy of the inner action will do. The copy is owned here and
  // is autoreleased to match what the factories return.
  auto* copy = static_cast<CCFiniteTimeAction*>(m_pOther->copy());
  copy->autorelease();
  if (auto* interval = dynamic_cast<CCActionInterval*>(copy)) return interval;
  // A copy of an instant action is no interval action: it is handed back in
  // a reverse-time holder, which starts it and so does exactly what it does.
  return actionWithAction(copy);
}

// Delay

CCDelayTime* CCDelayTime::actionWithDuration(ccTime duration) {
  return made<CCDelayTime>([&](CCDelayTime* d) { return d->initWithDuration(duration); });
}

CCObject* CCDelayTime::copyWithZone(CCZone* zone) {
  return copyAction<CCDelayTime, CCActionInterval>(this, zone, [](CCDelayTime*) {});
}

// Does nothing to the target; only the duration counts, as a gap in a sequence or as padding in a
// spawn.
void CCDelayTime::update(ccTime) {}

CCActionInterval* CCDelayTime::reverse() { return actionWithDuration(m_fDuration); }

}  // namespace crane2d

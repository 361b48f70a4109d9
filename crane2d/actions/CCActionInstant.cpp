/*
 * Implements actions that take effect at once: the work sits in startWithTarget, which the action
 * manager calls while the action is being added. The later step has nothing left to apply, and
 * since isDone is always true the manager drops the action after stepping it once. Factories and
 * copies go through the shared helpers made and copyAction, with a callback that fills in the
 * parameters. Each startWithTarget calls the base version before it acts on the node.
 */
#include "crane2d/actions/CCActionInstant.h"

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/sprite_nodes/CCSprite.h"

namespace crane2d {

using actions::copyAction;
using actions::hold;
using actions::made;

namespace {

template <typename T>
T* makeInstant() {
  // These actions have no parameters to set, so the init callback just reports success.
  return made<T>([](T*) { return true; });
}

// Shared by both flip actions, so a warning from one also silences the other.
bool g_warnedNotSprite = false;

CCSprite* spriteOf(CCNode* target) {
  // The cast gives null for a node that is not a sprite, and the flip actions then skip their
  // work.
  auto* sprite = dynamic_cast<CCSprite*>(target);
  if (!sprite) actions::logOnce(&g_warnedNotSprite, "CCFlipX, CCFlipY: the target is not a sprite");
  return sprite;
}

}  // namespace

CCObject* CCActionInstant::copyWithZone(CCZone* zone) {
  return copyAction<CCActionInstant, CCFiniteTimeAction>(this, zone, [](CCActionInstant*) {});
}

bool CCActionInstant::isDone() { return true; }

// Ignores the delta and goes straight to the end of the action, t = 1; the base update is empty,
// so a step repeats nothing that startWithTarget did.
void CCActionInstant::step(ccTime) { update(1.0); }

void CCActionInstant::update(ccTime) {}

// The default for actions that do not override it, such as CCPlace and CCCallFunc: running the
// reverse repeats the effect instead of undoing it. For CCToggleVisibility the repeat is the undo,
// as two toggles cancel out.
CCFiniteTimeAction* CCActionInstant::reverse() {
  CCObject* copy = this->copy();
  copy->autorelease();
  return static_cast<CCFiniteTimeAction*>(copy);
}

// Show, hide, toggle

CCShow* CCShow::action() { return makeInstant<CCShow>(); }

CCObject* CCShow::copyWithZone(CCZone* zone) {
  return copyAction<CCShow, CCActionInstant>(this, zone, [](CCShow*) {});
}

void CCShow::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  target->setIsVisible(true);
}

CCFiniteTimeAction* CCShow::reverse() { return CCHide::action(); }

CCHide* CCHide::action() { return makeInstant<CCHide>(); }

CCObject* CCHide::copyWithZone(CCZone* zone) {
  return copyAction<CCHide, CCActionInstant>(this, zone, [](CCHide*) {});
}

void CCHide::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  target->setIsVisible(false);
}

CCFiniteTimeAction* CCHide::reverse() { return CCShow::action(); }

CCToggleVisibility* CCToggleVisibility::action() { return makeInstant<CCToggleVisibility>(); }

CCObject* CCToggleVisibility::copyWithZone(CCZone* zone) {
  return copyAction<CCToggleVisibility, CCActionInstant>(this, zone, [](CCToggleVisibility*) {});
}

void CCToggleVisibility::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  // Reads the visibility when the action starts, not when it is made, so the outcome depends on
  // what ran before.
  target->setIsVisible(!target->getIsVisible());
}

// Flips

CCFlipX* CCFlipX::actionWithFlipX(bool x) {
  return made<CCFlipX>([&](CCFlipX* a) { return a->initWithFlipX(x); });
}

bool CCFlipX::initWithFlipX(bool x) {
  m_bFlipX = x;
  return true;
}

CCObject* CCFlipX::copyWithZone(CCZone* zone) {
  // Inside the lambda m_bFlipX is the source's member, captured through this; the new object is
  // reached only through the copy parameter.
  return copyAction<CCFlipX, CCActionInstant>(this, zone, [&](CCFlipX* copy) { copy->initWithFlipX(m_bFlipX); });
}

void CCFlipX::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  if (CCSprite* sprite = spriteOf(target)) sprite->setFlipX(m_bFlipX);
}

// Sets the opposite value and does not restore the earlier state: after actionWithFlipX(true) on a
// sprite that was already flipped, the reverse leaves it unflipped.
CCFiniteTimeAction* CCFlipX::reverse() { return actionWithFlipX(!m_bFlipX); }

CCFlipY* CCFlipY::actionWithFlipY(bool y) {
  return made<CCFlipY>([&](CCFlipY* a) { return a->initWithFlipY(y); });
}

bool CCFlipY::initWithFlipY(bool y) {
  m_bFlipY = y;
  return true;
}

CCObject* CCFlipY::copyWithZone(CCZone* zone) {
  return copyAction<CCFlipY, CCActionInstant>(this, zone, [&](CCFlipY* copy) { copy->initWithFlipY(m_bFlipY); });
}

void CCFlipY::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  if (CCSprite* sprite = spriteOf(target)) sprite->setFlipY(m_bFlipY);
}

CCFiniteTimeAction* CCFlipY::reverse() { return actionWithFlipY(!m_bFlipY); }

// Place

CCPlace* CCPlace::actionWithPosition(const CCPoint& position) {
  return made<CCPlace>([&](CCPlace* a) { return a->initWithPosition(position); });
}

bool CCPlace::initWithPosition(const CCPoint& position) {
  m_tPosition = position;
  return true;
}

CCObject* CCPlace::copyWithZone(CCZone* zone) {
  return copyAction<CCPlace, CCActionInstant>(
      this, zone, [&](CCPlace* copy) { copy->initWithPosition(m_tPosition); });
}

void CCPlace::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  target->setPosition(m_tPosition);
}

// Call function

CCCallFunc::~CCCallFunc() { hold<CCObject>(m_pSelectorTarget, nullptr); }

CCCallFunc* CCCallFunc::actionWithTarget(CCObject* target, SEL_CallFunc selector) {
  return made<CCCallFunc>([&](CCCallFunc* a) {
    if (!a->initWithTarget(target)) return false;
    // Set separately because initWithTarget takes only the object; copyWithZone has to do the same
    // two steps.
    a->m_pCallFunc = selector;
    return true;
  });
}

bool CCCallFunc::initWithTarget(CCObject* target) {
  hold(m_pSelectorTarget, target);
  return true;
}

void CCCallFunc::execute() {
  // Either part may be null, since initWithTarget accepts a null object; the call is then skipped
  // and the action still finishes normally.
  if (m_pCallFunc && m_pSelectorTarget) (m_pSelectorTarget->*m_pCallFunc)();
}

CCObject* CCCallFunc::copyWithZone(CCZone* zone) {
  return copyAction<CCCallFunc, CCActionInstant>(this, zone, [&](CCCallFunc* copy) {
    copy->initWithTarget(m_pSelectorTarget);
    copy->m_pCallFunc = m_pCallFunc;
  });
}

void CCCallFunc::startWithTarget(CCNode* target) {
  CCActionInstant::startWithTarget(target);
  execute();
}

}  // namespace crane2d

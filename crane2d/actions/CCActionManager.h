#ifndef CRANE2D_ACTIONS_CCACTIONMANAGER_H
#define CRANE2D_ACTIONS_CCACTIONMANAGER_H

#include <unordered_map>

#include "crane2d/ccTypes.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCAction;
class CCNode;
struct _hashElement;

// Owns every running action, grouped by target, and steps them once a frame
// (a priority-0 scheduler update). Actions may add or remove actions, their
// own included, from inside their step.
class CCActionManager : public CCObject {
 public:
  static CCActionManager* sharedManager();
  static void purgeSharedManager();

  ~CCActionManager() override;

  // Starts the action on the target. A target that already has actions keeps
  // its paused state; `paused` applies to a new one.
  void addAction(CCAction* action, CCNode* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(CCObject* target);
  void removeAction(CCAction* action);
  void removeActionByTag(int tag, CCObject* target);
  CCAction* getActionByTag(int tag, CCObject* target);
  unsigned int numberOfRunningActionsInTarget(CCObject* target);
  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);

  void update(ccTime dt) override;

 private:
  CCActionManager();

  void abandonUpdate();

  _hashElement* find(CCObject* target) const;
  void actionAllocWithHashElement(_hashElement* element);
  void removeActionAtIndex(unsigned int index, _hashElement* element);
  void deleteHashElement(_hashElement* element);

  // Records by target, chained in the order they were added.
  std::unordered_map<CCObject*, _hashElement*> m_pTargets;
  _hashElement* m_pFirst = nullptr;
  _hashElement* m_pLast = nullptr;
  _hashElement* m_pCurrentTarget = nullptr;
  bool m_bCurrentTargetSalvaged = false;
};

}  // namespace crane2d

#endif

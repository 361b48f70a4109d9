/*
 * Keeps members in step with the group's mute and enable values, on joining and at each later
 * change.
 */
#include "CraneSound/CDAudioInterruptTargetGroup.h"

#include <algorithm>

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(std::shared_ptr<CDAudioInterruptProtocol> member) {
  if (member == nullptr) return;
  member->setMute(mute_);
  member->setEnabled(enabled_);
  children_.push_back(std::move(member));
}

// Removes every entry for the pointer, so a member added twice goes in one call; an unknown
// pointer changes nothing.
void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(const CDAudioInterruptProtocol* member) {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [member](const auto& child) { return child.get() == member; }),
                  children_.end());
}

void CDAudioInterruptTargetGroup::setMute(bool mute) {
  // An unchanged value is not sent to the members again.
  if (mute == mute_) return;
  mute_ = mute;
  for (auto& child : children_) child->setMute(mute);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  for (auto& child : children_) child->setEnabled(enabled);
}

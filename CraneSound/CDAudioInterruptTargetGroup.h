/*
 * Declares a group that is itself an audio interrupt target, so one group can be a member of
 * another.
 */
#ifndef CRANESOUND_CDAUDIOINTERRUPTTARGETGROUP_H
#define CRANESOUND_CDAUDIOINTERRUPTTARGETGROUP_H

#include <memory>
#include <vector>

#include "CraneSound/CDAudioProtocols.h"

// Passes mute and enable on to every member.
class CDAudioInterruptTargetGroup : public CDAudioInterruptProtocol {
 public:
  // Room for 32 members avoids early reallocation; it is not a limit.
  CDAudioInterruptTargetGroup() { children_.reserve(32); }

  // The member takes the group's values first.
  void addAudioInterruptTarget(std::shared_ptr<CDAudioInterruptProtocol> member);
  void removeAudioInterruptTarget(const CDAudioInterruptProtocol* member);

  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;

 private:
  bool mute_ = false;
  bool enabled_ = true;
  // Shares ownership of its members and never holds null, which adding refuses.
  std::vector<std::shared_ptr<CDAudioInterruptProtocol>> children_;
};

#endif

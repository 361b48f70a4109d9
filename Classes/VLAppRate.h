#ifndef CLASSES_VLAPPRATE_H
#define CLASSES_VLAPPRATE_H

#include <string>

#include "crane2d/cocoa/CCObject.h"

// The scripts' app-rating prompt: sets the prompter's texts and thresholds
// once, changes options by name, counts game starts and returns, and shows
// the prompt or the ratings page. Its delegate reports the user's choice as
// EVT_RATE_ATTEMPT, EVT_RATE_DECLINE or EVT_RATE_REMIND on the context
// dispatcher and keeps the prompt away while `disable_rate` is set.
// Main thread only.
class VLAppRate : public crane2d::CCObject {
 public:
  using LuaPushedPlain = void;
  static VLAppRate* instance();

  // Unknown names change nothing. Class-wide, like the operations below:
  // the scripts call them on the instance or on the class table.
  static void setStringField(const std::string& name, const std::string& value);
  static void setIntegerField(const std::string& name, int value);
  static void setBooleanField(const std::string& name, bool value);

  static void promptForRating();
  static void promptIfNetworkAvailable();
  static void openRatingsPageInAppStore();
  static void gameopen();
  static void gameEnterForeground();

 private:
  VLAppRate();
};

#endif

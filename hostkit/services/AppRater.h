#ifndef HOSTKIT_SERVICES_APPRATER_H
#define HOSTKIT_SERVICES_APPRATER_H

#include <functional>
#include <string>

namespace hostkit {

// The local app-rating prompter. It counts uses and events of the current
// application version in the user defaults, and once the thresholds are met
// (days since first use on the process clock, and uses or events) it asks
// with a three-button alert: cancel (never for this version), rate (opens
// the ratings page) and remind (ask again after the remind period).
// Main thread only.
class AppRater {
 public:
  // Every callback is optional; shouldPrompt absent means yes.
  struct Delegate {
    std::function<bool()> shouldPrompt;
    std::function<void()> didDetectAppUpdate;
    std::function<void()> couldNotConnect;
    std::function<void()> userDidAttemptToRate;
    std::function<void()> userDidDeclineToRate;
    std::function<void()> userDidRequestReminder;
  };

  static AppRater& shared();

  std::string appStoreCountry;
  std::string applicationName;
  std::string applicationBundleID;
  std::string messageTitle;
  std::string message;
  std::string cancelButtonLabel;
  std::string rateButtonLabel;
  std::string remindButtonLabel;
  int appStoreID = 0;
  int appStoreGenreID = 0;
  int usesUntilPrompt = 10;
  int eventsUntilPrompt = 10;
  float daysUntilPrompt = 10;
  float remindPeriod = 1;
  bool onlyPromptIfLatestVersion = true;
  bool onlyPromptIfMainWindowIsAvailable = true;
  bool disableAlertViewResizing = false;
  bool promptAtLaunch = true;
  bool debug = false;
  Delegate delegate;

  // The counters, kept in the user defaults.
  int usesCount() const;
  void setUsesCount(int count);
  int eventCount() const;
  void setEventCount(int count);

  // A start of the application: restarts the counting for a new version,
  // counts a use and prompts when due and allowed at launch.
  void applicationLaunched();
  // A return to the foreground: counted only while still in the background.
  void applicationWillEnterForeground();
  bool shouldPromptForRating() const;
  // Prompts when the network can be reached, else tells the delegate.
  void promptIfNetworkAvailable();
  void promptForRating();
  void openRatingsPageInAppStore();
  std::string ratingsURL() const;

  // Back to the defaults; the user-defaults counters are left (tests).
  void resetForTests();

 private:
  AppRater() = default;
  void useOnce();
};

}  // namespace hostkit

#endif

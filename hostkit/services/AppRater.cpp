/*
 * Decides when to ask for a rating and records the answer. A launch or a return from the
 * background counts a use; if prompting at launch is on, shouldPromptForRating then checks the
 * stored answers and thresholds, and promptIfNetworkAvailable shows the alert. The counters, dates
 * and answers live in the user defaults, so they outlast the process, while thresholds, texts and
 * delegate are plain fields that must be set before applicationLaunched to affect its prompt.
 */
#include "hostkit/services/AppRater.h"

#include <memory>

#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/net/Reachability.h"
#include "hostkit/ui/alerts/Alert.h"

namespace hostkit {

namespace {

const char kFirstUsed[] = "AppRateFirstUsed";
const char kUses[] = "AppRateUseCount";
const char kEvents[] = "AppRateEventCount";
const char kVersion[] = "AppRateLastVersionUsed";
const char kReminded[] = "AppRateLastReminded";
// Declined and rated hold the version the answer was given for, not a flag, so an answer stops
// counting once the version changes, with no need to clear it.
const char kDeclined[] = "AppRateDeclinedVersion";
const char kRated[] = "AppRateRatedVersion";
const double kSecondsPerDay = 24 * 60 * 60;

long long nowSeconds() { return Clock::shared().now().seconds; }
std::string version() { return Bundle::mainBundle().infoValue("CFBundleVersion"); }
UserDefaults& defaults() { return UserDefaults::standard(); }

}  // namespace

AppRater& AppRater::shared() {
  static AppRater rater;
  return rater;
}

int AppRater::usesCount() const { return static_cast<int>(defaults().integerForKey(kUses)); }
void AppRater::setUsesCount(int count) { defaults().setInteger(kUses, count); }
int AppRater::eventCount() const { return static_cast<int>(defaults().integerForKey(kEvents)); }
void AppRater::setEventCount(int count) { defaults().setInteger(kEvents, count); }

void AppRater::applicationLaunched() {
  // A first run has no stored version, which reads as "", so it normally takes this path too and
  // gets its first-use date here.
  if (defaults().stringForKey(kVersion).value_or("") != version()) {
    defaults().setString(kVersion, version());
    defaults().setInteger(kFirstUsed, nowSeconds());
    setUsesCount(0);
    setEventCount(0);
    defaults().removeObjectForKey(kReminded);
    if (delegate.didDetectAppUpdate) delegate.didDetectAppUpdate();
  }
  useOnce();
}

void AppRater::applicationWillEnterForeground() {
  if (Application::shared().isInBackground()) useOnce();
}

void AppRater::useOnce() {
  // Counted before the check, so the use that reaches the threshold can prompt: with
  // usesUntilPrompt at 10 and 9 stored, this launch makes it 10.
  setUsesCount(usesCount() + 1);
  if (promptAtLaunch && shouldPromptForRating()) promptIfNetworkAvailable();
}

bool AppRater::shouldPromptForRating() const {
  // Debug skips every stored answer and threshold, but the delegate can still refuse.
  if (!debug) {
    if (defaults().stringForKey(kDeclined) == version() || defaults().stringForKey(kRated) == version()) return false;
    const long long now = nowSeconds();
    const long long reminded = defaults().integerForKey(kReminded);
    // Zero means no reminder was asked for. With remindPeriod 1, the prompt stays away until 86400
    // seconds after the request.
    if (reminded != 0 && now - reminded < remindPeriod * kSecondsPerDay) return false;
    if (now - defaults().integerForKey(kFirstUsed) < daysUntilPrompt * kSecondsPerDay) return false;
    // Either counter is enough: 10 uses with 0 events passes the default thresholds, 9 of each
    // does not.
    if (usesCount() < usesUntilPrompt && eventCount() < eventsUntilPrompt) return false;
  }
  return !delegate.shouldPrompt || delegate.shouldPrompt();
}

void AppRater::promptIfNetworkAvailable() {
  // Nothing is stored when the network is out of reach, so the next use that is due tries again.
  if (Reachability::reachabilityForInternetConnection()->currentReachabilityStatus() != NotReachable) {
    promptForRating();
  } else if (delegate.couldNotConnect) {
    delegate.couldNotConnect();
  }
}

void AppRater::promptForRating() {
  auto alert = std::make_shared<AlertView>(messageTitle, message, cancelButtonLabel,
                                           std::vector<std::string>{rateButtonLabel, remindButtonLabel});
  alert->setDidDismiss([this](AlertView&, int index) {
    // Index 0 is the cancel button, and the others follow in the order of the vector above: 1
    // rate, 2 remind. Reordering the labels means changing these tests. Each answer is stored
    // before the delegate hears of it.
    if (index == 1) {
      defaults().setString(kRated, version());
      if (delegate.userDidAttemptToRate) delegate.userDidAttemptToRate();
      openRatingsPageInAppStore();
    } else if (index == 2) {
      defaults().setInteger(kReminded, nowSeconds());
      if (delegate.userDidRequestReminder) delegate.userDidRequestReminder();
    } else {
      defaults().setString(kDeclined, version());
      if (delegate.userDidDeclineToRate) delegate.userDidDeclineToRate();
    }
  });
  alert->show();
}

std::string AppRater::ratingsURL() const {
  return std::string("itms-apps://") + APP_STORE_RATINGS_HOST +
         "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + std::to_string(appStoreID);
}

void AppRater::openRatingsPageInAppStore() {
  if (appStoreID <= 0) {
    systemLogLine("The rating prompter has no App Store id; the ratings page cannot be opened");
    return;
  }
  openURL(ratingsURL());
}

// Assigns into the existing object, so references obtained from shared() stay valid.
void AppRater::resetForTests() { *this = AppRater(); }

}  // namespace hostkit

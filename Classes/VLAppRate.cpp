/*
 * Puts a script-facing facade over hostkit's single AppRater. The first use of the facade fills in
 * the default texts, thresholds and delegate; after that, scripts overwrite options by name and
 * trigger prompts through the static methods. These reach the rater through the rater() helper,
 * which makes sure the defaults were written first. The user's answers travel the other way, from
 * the delegate to the context dispatcher as events.
 */
#include "Classes/VLAppRate.h"

#include <map>

#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/head/AppInformation.h"
#include "hostkit/foundation/StringTable.h"
#include "hostkit/services/AppRater.h"

namespace {

// The prompter, configured by the facade's first use.
hostkit::AppRater& rater() {
  // Called for its side effect: the constructor writes the defaults. Without it, a value set by a
  // script before the first instance() call would be overwritten when the facade is made later.
  VLAppRate::instance();
  return hostkit::AppRater::shared();
}

void dispatchPlain(int type) {
  VLBaseEventDispatcher::eventContextDispatcher()->dispatchEvent(VLEvent::gerVLEvent(type));
}

// The prompter's delegate: the user's choice goes to the scripts as events.
hostkit::AppRater::Delegate rateDelegate() {
  hostkit::AppRater::Delegate delegate;
  // The flag is read at each call rather than captured, so a change to disable_rate after setup
  // still counts.
  delegate.shouldPrompt = [] { return !AppInformation::getInstance()->disable_rate; };
  delegate.userDidAttemptToRate = [] { dispatchPlain(EVT_RATE_ATTEMPT); };
  delegate.userDidDeclineToRate = [] { dispatchPlain(EVT_RATE_DECLINE); };
  delegate.userDidRequestReminder = [] { dispatchPlain(EVT_RATE_REMIND); };
  return delegate;
}

}  // namespace

VLAppRate::VLAppRate() {
  // Takes the shared rater directly, not through rater(): that helper calls instance(), whose
  // static is still being initialised while this constructor runs, and re-entering such an
  // initialisation is undefined behaviour.
  hostkit::AppRater& r = hostkit::AppRater::shared();
  r.messageTitle = hostkit::localizedString("请给予评价");
  r.message = hostkit::localizedString("您的5星评价将是对我们的最大支持");
  r.cancelButtonLabel = hostkit::localizedString("不再提醒");
  r.remindButtonLabel = hostkit::localizedString("稍后提醒");
  r.rateButtonLabel = hostkit::localizedString("去评价");
  // Starting values only; setIntegerField() can replace the four thresholds below by name.
  r.usesUntilPrompt = 10;
  r.daysUntilPrompt = 10.0f;
  r.eventsUntilPrompt = 10;
  r.remindPeriod = 1.0f;
  r.onlyPromptIfLatestVersion = false;
  r.debug = false;
  r.promptAtLaunch = true;
  r.delegate = rateDelegate();
}

VLAppRate* VLAppRate::instance() {
  // Allocated once and not deleted here, so no static destructor runs for it at exit.
  static VLAppRate* shared = new VLAppRate();
  return shared;
}

void VLAppRate::setStringField(const std::string& name, const std::string& value) {
  // Maps each script name to a pointer to a member, so one lookup picks the field to assign. A new
  // text option needs only a new entry here.
  static const std::map<std::string, std::string hostkit::AppRater::*> fields = {
      {"appStoreCountry", &hostkit::AppRater::appStoreCountry},
      {"applicationName", &hostkit::AppRater::applicationName},
      {"applicationBundleID", &hostkit::AppRater::applicationBundleID},
      {"messageTitle", &hostkit::AppRater::messageTitle},
      {"message", &hostkit::AppRater::message},
      {"cancelButtonLabel", &hostkit::AppRater::cancelButtonLabel},
      {"rateButtonLabel", &hostkit::AppRater::rateButtonLabel},
      {"remindButtonLabel", &hostkit::AppRater::remindButtonLabel},
  };
  auto it = fields.find(name);
  if (it != fields.end()) rater().*(it->second) = value;
}

// Serves int fields, float fields and two counters. The names do not overlap, so at most one of
// the four steps below acts. A value of 3 for "daysUntilPrompt" is stored as 3.0f; fractions
// cannot be passed this way.
void VLAppRate::setIntegerField(const std::string& name, int value) {
  static const std::map<std::string, int hostkit::AppRater::*> integers = {
      {"appStoreID", &hostkit::AppRater::appStoreID},
      {"appStoreGenreID", &hostkit::AppRater::appStoreGenreID},
      {"usesUntilPrompt", &hostkit::AppRater::usesUntilPrompt},
      {"eventsUntilPrompt", &hostkit::AppRater::eventsUntilPrompt},
  };
  static const std::map<std::string, float hostkit::AppRater::*> floats = {
      {"daysUntilPrompt", &hostkit::AppRater::daysUntilPrompt},
      {"remindPeriod", &hostkit::AppRater::remindPeriod},
  };
  if (auto it = integers.find(name); it != integers.end()) rater().*(it->second) = value;
  if (auto it = floats.find(name); it != floats.end()) rater().*(it->second) = static_cast<float>(value);
  // The counters go through setters of the rater instead of a member pointer, so they stand
  // outside the maps.
  if (name == "usesCount") rater().setUsesCount(value);
  if (name == "eventCount") rater().setEventCount(value);
}

// Only the names listed can be switched; "debug", for example, is not among them and stays as the
// constructor left it.
void VLAppRate::setBooleanField(const std::string& name, bool value) {
  static const std::map<std::string, bool hostkit::AppRater::*> fields = {
      {"disableAlertViewResizing", &hostkit::AppRater::disableAlertViewResizing},
      {"onlyPromptIfLatestVersion", &hostkit::AppRater::onlyPromptIfLatestVersion},
      {"onlyPromptIfMainWindowIsAvailable", &hostkit::AppRater::onlyPromptIfMainWindowIsAvailable},
      {"promptAtLaunch", &hostkit::AppRater::promptAtLaunch},
  };
  auto it = fields.find(name);
  if (it != fields.end()) rater().*(it->second) = value;
}

void VLAppRate::promptForRating() { rater().promptForRating(); }
void VLAppRate::promptIfNetworkAvailable() { rater().promptIfNetworkAvailable(); }
void VLAppRate::openRatingsPageInAppStore() { rater().openRatingsPageInAppStore(); }
void VLAppRate::gameopen() { rater().applicationLaunched(); }
void VLAppRate::gameEnterForeground() { rater().applicationWillEnterForeground(); }

/*
 * Defines the event type numbers as global ints and fills them at start-up from one table of
 * names. The first call to eventStrIntDict builds the dictionary, which gives each name in the
 * table the next id and writes it to the paired int. Names met later, from a static InitStaticInt
 * object or a lookup by string, go into the same dictionary and get ids after those.
 */
#include "framework/eventmap/InitStaticInt.h"

#include "framework/base/utils/VLStringIntDict.h"
#include "framework/eventmap/VLEventTypes.h"

// These ints are 0 until the dictionary is built. An initializer in another unit that needs one
// before main should call eventStrIntDict first, as the order between units is not fixed.
int EVT_APPLICATION_ENTER_BACKGROUND = 0;
int EVT_APPLICATION_ENTER_FOREGROUND = 0;
int EVT_WEIBO_LOGIN_OK = 0;
int EVT_WEIBO_LOGIN_FAIL = 0;
int EVT_WEIBO_LOGOUT_OK = 0;
int EVT_WEIBO_NOT_AUTHORIZED = 0;
int EVT_WEIBO_AUTHORIZE_EXPIRE = 0;
int EVT_WEIBO_REQUEST_OK = 0;
int EVT_WEIBO_REQUEST_FAIL = 0;
int EVT_RATE_ATTEMPT = 0;
int EVT_RATE_DECLINE = 0;
int EVT_RATE_REMIND = 0;
int EVT_WEIXIN_SHARE_OK = 0;
int EVT_WEIXIN_SHARE_FAIL = 0;
int EVT_NETWORK_TYPE_CHANGE = 0;
int TOUCH_EVENT_DOWN = 0;
int TOUCH_EVENT_UP = 0;
int TOUCH_EVENT_UP_ANYWAY = 0;
int TOUCH_EVENT_CLICK = 0;
int TOUCH_EVENT_CLICK_ACCURATE = 0;
int TOUCH_EVENT_MOVE = 0;
int TOUCH_EVENT_MOVE_SENSITIVE = 0;
int TOUCH_EVENT_MOVE_ROLL = 0;
int TOUCH_EVENT_MOVE_ROLL_OUT = 0;
int TOUCH_EVENT_MOVE_ROLL_IN = 0;
int EVT_SCROLLER_MOVE = 0;
int EVT_SCROLLER_DELAY_INIT_REQUIRE_ELEMENT = 0;
int EVT_SCROLLER_DELAY_INIT_SCROLL_INDEX_CHANGE = 0;
int EVT_TABCONTROL_CHANGE_SELECT = 0;

namespace vortlane {

namespace {

// Holds the address of the int, not its value, so registration can write the id straight into the
// global.
struct StartupName {
  const char* name;
  int* type;
};

// The start-up names, in the order that fixes their ids.
const StartupName kStartupNames[] = {
    {"EVT_APPLICATION_ENTER_BACKGROUND", &EVT_APPLICATION_ENTER_BACKGROUND},
    {"EVT_APPLICATION_ENTER_FOREGROUND", &EVT_APPLICATION_ENTER_FOREGROUND},
    {"EVT_WEIBO_LOGIN_OK", &EVT_WEIBO_LOGIN_OK},
    {"EVT_WEIBO_LOGIN_FAIL", &EVT_WEIBO_LOGIN_FAIL},
    {"EVT_WEIBO_LOGOUT_OK", &EVT_WEIBO_LOGOUT_OK},
    {"EVT_WEIBO_NOT_AUTHORIZED", &EVT_WEIBO_NOT_AUTHORIZED},
    {"EVT_WEIBO_AUTHORIZE_EXPIRE", &EVT_WEIBO_AUTHORIZE_EXPIRE},
    {"EVT_WEIBO_REQUEST_OK", &EVT_WEIBO_REQUEST_OK},
    {"EVT_WEIBO_REQUEST_FAIL", &EVT_WEIBO_REQUEST_FAIL},
    {"EVT_RATE_ATTEMPT", &EVT_RATE_ATTEMPT},
    {"EVT_RATE_DECLINE", &EVT_RATE_DECLINE},
    {"EVT_RATE_REMIND", &EVT_RATE_REMIND},
    {"EVT_WEIXIN_SHARE_OK", &EVT_WEIXIN_SHARE_OK},
    {"EVT_WEIXIN_SHARE_FAIL", &EVT_WEIXIN_SHARE_FAIL},
    {"EVT_NETWORK_TYPE_CHANGE", &EVT_NETWORK_TYPE_CHANGE},
    {"TOUCH_EVENT_DOWN", &TOUCH_EVENT_DOWN},
    {"TOUCH_EVENT_UP", &TOUCH_EVENT_UP},
    {"TOUCH_EVENT_UP_ANYWAY", &TOUCH_EVENT_UP_ANYWAY},
    {"TOUCH_EVENT_CLICK", &TOUCH_EVENT_CLICK},
    {"TOUCH_EVENT_CLICK_ACCURATE", &TOUCH_EVENT_CLICK_ACCURATE},
    {"TOUCH_EVENT_MOVE", &TOUCH_EVENT_MOVE},
    {"TOUCH_EVENT_MOVE_SENSITIVE", &TOUCH_EVENT_MOVE_SENSITIVE},
    {"TOUCH_EVENT_MOVE_ROLL", &TOUCH_EVENT_MOVE_ROLL},
    {"TOUCH_EVENT_MOVE_ROLL_OUT", &TOUCH_EVENT_MOVE_ROLL_OUT},
    {"TOUCH_EVENT_MOVE_ROLL_IN", &TOUCH_EVENT_MOVE_ROLL_IN},
    {"EVT_SCROLLER_MOVE", &EVT_SCROLLER_MOVE},
    {"EVT_SCROLLER_DELAY_INIT_REQUIRE_ELEMENT", &EVT_SCROLLER_DELAY_INIT_REQUIRE_ELEMENT},
    {"EVT_SCROLLER_DELAY_INIT_SCROLL_INDEX_CHANGE", &EVT_SCROLLER_DELAY_INIT_SCROLL_INDEX_CHANGE},
    {"EVT_TABCONTROL_CHANGE_SELECT", &EVT_TABCONTROL_CHANGE_SELECT},
};

// Table order decides the ids: counting from 10001, TOUCH_EVENT_DOWN is the sixteenth row and gets
// 10016, and the last row gets 10029. A row put in the middle shifts all that follow, so new names
// belong at the end. The table holds just constant addresses and is ready even when another unit's
// initializer gets here first.
VLStringIntDict* makeStartupDictionary() {
  auto* dict = new VLStringIntDict(10000);
  for (const StartupName& entry : kStartupNames) dict->addString(entry.name, *entry.type);
  return dict;
}

// Registers the start-up names before main, whichever unit asks first.
[[maybe_unused]] const bool kRegistered = InitStaticInt::eventStrIntDict() != nullptr;

}  // namespace

// The local static is built once, on the first call, and is never deleted, so it can still be used
// while other static objects are being destroyed.
VLStringIntDict* InitStaticInt::eventStrIntDict() {
  static VLStringIntDict* dict = makeStartupDictionary();
  return dict;
}

// Also registers: an unknown name is not an error but gets a new id, so a misspelt name yields a
// type that nobody dispatches.
int InitStaticInt::getEventTypeFromStr(const char* name) {
  int type = 0;
  eventStrIntDict()->addString(name ? name : "", type);
  return type;
}

// Used for its side effect, as the object keeps no state. The call builds the start-up table first
// if need be, so such objects can't take the table's ids, though their order among different units
// is open. With a null type the name is still registered.
InitStaticInt::InitStaticInt(const char* name, int* type) {
  int registered = getEventTypeFromStr(name);
  if (type) *type = registered;
}

}  // namespace vortlane

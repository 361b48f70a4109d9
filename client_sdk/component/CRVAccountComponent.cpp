/*
 * Runs the account side of a channel: it registers the actions by name, has a channel's login
 * checked by the server, and reports outcomes to the host through accountCallback as a code with
 * optional data. A login goes from verify through postVerifyData to verified, which updates the
 * shared CRVUser. Binding a phone is a loop of prompt, request and result alert that can lead back
 * to the prompt. The bind request takes the account ids from CRVUser, so it relies on a login
 * having filled them.
 */
#include "client_sdk/component/CRVAccountComponent.h"

#include "client_sdk/model/CRVUser.h"
#include "client_sdk/network/CRVPost.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/public/Corvetta.h"
#include "client_sdk/utils/CRVCrypto.h"
#include "client_sdk/utils/CRVLocalized.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/alerts/Alert.h"

CRVAccountComponent::CRVAccountComponent() {
  const std::string mark = hostkit::Bundle::mainBundle().infoValue("CRV_CHANNEL_MARK");
  channelMark = mark.empty() ? "0" : mark;
  // Pairs each action name with its method, so a new action needs only a row here. The colon is
  // part of the name that is registered.
  const std::pair<const char*, void (CRVAccountComponent::*)(const CRVDict&)> actions[] = {
      {"init:", &CRVAccountComponent::init},
      {"login:", &CRVAccountComponent::login},
      {"sendUserInfo:", &CRVAccountComponent::sendUserInfo},
      {"openUserCenter:", &CRVAccountComponent::openUserCenter},
      {"logout:", &CRVAccountComponent::logout},
      {"openForum:", &CRVAccountComponent::openForum},
      {"switchUser:", &CRVAccountComponent::switchUser},
  };
  for (const auto& action : actions) {
    auto method = action.second;
    addAction(action.first, [this, method](const CRVDict& data) { (this->*method)(data); });
  }
}

void CRVAccountComponent::report(int code, const std::optional<CRVDict>& data) {
  // Without a callback the report is dropped, not kept for later.
  if (accountCallback) accountCallback(code, data);
}

void CRVAccountComponent::initSuccess() {
  const hostkit::Bundle& bundle = hostkit::Bundle::mainBundle();
  report(0, CRVDict{{"app_id", CRVParameter::currentParameter().appid},
                    {"version", Corvetta::kSdkVersion},
                    {"version_code", bundle.infoValue("CFBundleShortVersionString")},
                    {"version_text", bundle.infoValue("CFBundleVersion")},
                    {"channel_alias", name}});
}

std::string CRVAccountComponent::getChannelName() const {
  const std::string& className = CRVParameter::currentParameter().accountComponent;
  // Cuts the last nine characters, the length of "Component": "DemoComponent" gives "Demo". Names
  // of nine characters or fewer give "".
  return className.size() < 9 ? "" : className.substr(0, className.size() - 9);
}

std::string CRVAccountComponent::getChannelInfo() const {
  return crvJsonText(
      CRVDict{{"channel_mark", channelMark.empty() ? "0" : channelMark}, {"channel_alias", getChannelName()}});
}

void CRVAccountComponent::verify(const CRVDict& channelResult) {
  // The channel's answer travels as one opaque text field, so its own keys can't clash with those
  // of the request body.
  const std::string origin = crvBase64(crvJsonText(channelResult));
  Corvetta::showHUD();
  postVerifyData(CRVDict{{"origin_data", origin}, {"channel_alias", name}});
}

// A good answer goes on to verified; a failure is reported as code 3 without data. Both lambdas
// hold a bare `this`, so the component must still exist when the answer comes.
void CRVAccountComponent::postVerifyData(const CRVDict& body) {
  CRVPost::postWithUrl(
      Corvetta::sharedInstance().loginVerfyUrl, body, true,
      [this](std::shared_ptr<CRVBaseModel> model) { verified(*model); },
      [this](std::shared_ptr<CRVBaseModel>) { report(3); });
}

void CRVAccountComponent::verified(const CRVBaseModel& model) {
  CRVUser& user = CRVUser::currentUser();
  const CRVDict& data = model.data;
  // Both values are copied before the record is touched. The flag picks the code sent below: 12
  // for a switch of user, 2 for a plain login.
  const bool wasSwitch = user.isSwitch;
  const std::string previousName = user.accountName;
  user.loginType = crvInteger(data, "is_new") == 1 ? 1 : 0;
  // The host gets the server's data plus two fields: the account type from the user record, or "1"
  // when that is empty, and the known account name if the answer has none.
  CRVDict out = data;
  out["account_type"] = user.accountType.empty() ? "1" : user.accountType;
  if (crvMember(data, "account_name")) {
    user.accountName = crvText(data, "account_name");
  } else {
    out["account_name"] = previousName;
  }
  // During this callback loginType and accountName are already new, while accountID, channelUserId
  // and channelData still hold the previous login's values. A host that needs the new ids has to
  // take them from the data passed here.
  report(wasSwitch ? 12 : 2, out);
  // The host hears of the login before the record changes, as hosts expect.
  user.accountID = crvText(data, "account_id");
  user.channelUserId = crvText(data, "channel_user_id");
  const CRVDict* channel = crvMember(data, "channel_data");
  // Anything but an object is replaced by an empty one, so channelData is an object after each
  // verified login.
  channelData = channel && channel->is_object() ? *channel : CRVDict::object();
}

void CRVAccountComponent::showBindPhonePrompt() {
  // Passing `this` makes the component the prompt's delegate; the answer comes back in
  // CRVAlterView_clickButtonAtIndex.
  auto alert =
      CRVAlterView::initWithTitle(alterTitle, alterMessage, this, crvLocalized("crv_ok"), crvLocalized("crv_cancel"));
  alert->setAlterStyle(CRVAlterView::kStylePhoneInput);
  alert->show();
}

void CRVAccountComponent::CRVAlterView_clickButtonAtIndex(CRVAlterView&, std::int64_t index, bool,
                                                          const std::string& inputString) {
  // Index 0 sends the number typed; other buttons end the flow with no request.
  if (index == 0) bindPhone(inputString);
}

void CRVAccountComponent::bindPhone(const std::string& phone) {
  const CRVUser& user = CRVUser::currentUser();
  CRVDict body{{"phone", phone},
               {"account_id", user.accountID},
               {"channel_user_id", user.channelUserId},
               {"role_name", user.roleName},
               {"sec", user.sec},
               {"level", std::to_string(user.level)},
               {"vip_level", std::to_string(user.vip)}};
  Corvetta::showHUD();
  // One handler serves success and failure alike, because bindResult tells them apart by the
  // result code and shows the server's own text for both.
  auto answered = [this](std::shared_ptr<CRVBaseModel> model) { bindResult(model); };
  CRVPost::postWithUrl(CRVParameter::currentParameter().UrlBindPhone, body, false, answered, answered);
}

void CRVAccountComponent::bindResult(const std::shared_ptr<CRVBaseModel>& model) {
  const std::string title = crvText(model->data, "title");
  const std::string msg = crvText(model->data, "msg");
  // An alert needs both texts. If either is missing the answer is only logged, and the player sees
  // no result alert.
  if (title.empty() || msg.empty()) {
    hostkit::systemLog("title或者msg 为nil data = %s", crvJsonText(model->data).c_str());
    return;
  }
  const int result = model->result;
  // These three codes count as bound and get a single button. Any other, such as 20015, offers to
  // try again.
  const bool bound = result == 10000 || result == 20014 || result == 20016;
  std::vector<std::string> buttons;
  if (bound)
    buttons = {crvLocalized("crv_ok")};
  else
    buttons = {crvLocalized("crv_rebinding"), crvLocalized("crv_cancel")};
  auto alert = std::make_shared<hostkit::AlertView>(title, msg, std::nullopt, buttons);
  // The tag carries the outcome over to systemAlertAnswered, which sees only the tag and the
  // button index.
  alert->setTag(bound ? kBindOkTag : kRebindTag);
  alert->setDidDismiss([this](hostkit::AlertView& shown, int index) { systemAlertAnswered(shown.tag(), index); });
  alert->show();
}

void CRVAccountComponent::systemAlertAnswered(int tag, int buttonIndex) {
  if (tag == kBindOkTag) {
    hostkit::systemLog("绑定成功");
  } else if (tag == kRebindTag && buttonIndex == 0) {
    // Index 0 is the rebinding button, first in the list built by bindResult. It reopens the
    // prompt, so the player can go round until the binding succeeds or is cancelled.
    showBindPhonePrompt();
  }
}

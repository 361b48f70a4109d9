#ifndef CLIENT_SDK_COMPONENT_CRVADSTATCONTAINER_H
#define CLIENT_SDK_COMPONENT_CRVADSTATCONTAINER_H

#include <memory>
#include <string>
#include <vector>

#include "client_sdk/component/CRVServiceComponents.h"

// Loads the configured statistics components (comma-separated class names)
// and passes calls to them in load order. It answers no life-cycle hook.
class CRVAdstatContainer : public CRVObject {
 public:
  CRVAdstatContainer();
  std::string componentType() const override { return "adstat"; }

  // Every configured class that exists; each also replaces the facade's
  // "adstat" entry, and none gets the launch hook.
  void loadComponents();
  // The configured classes not switched off (an entry "X" of the switch
  // list switches off "XComponent"); each gets the launch hook and the
  // facade keeps the container under "adstat".
  void loadComponents(const CRVDict& switchList);

  void sendUserInfo(const CRVDict& data);
  void trackEventWithValue(const std::string& event, const CRVDict& value);
  void trackEventWithDetail(const std::string& event, const CRVDict& detail);
  void showAD();

  std::vector<std::shared_ptr<CRVObject>> comps;

 private:
  std::vector<std::string> configuredClasses() const;
  template <typename Call>
  void eachAdstat(Call call);
};

#endif

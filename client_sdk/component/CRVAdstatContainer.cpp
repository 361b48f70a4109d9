/*
 * Turns the configured comma-separated class names into live objects in comps and fans each
 * statistics call out to them. Either loader empties comps first, so loading again replaces the
 * set instead of adding to it. Tracking and ad calls go through eachAdstat and its type check,
 * while sendUserInfo goes through the action table, so it reaches any loaded object that
 * registered that operation.
 */
#include "client_sdk/component/CRVAdstatContainer.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "client_sdk/public/CRVClassFactory.h"
#include "client_sdk/public/CRVParameter.h"
#include "client_sdk/public/Corvetta.h"

CRVAdstatContainer::CRVAdstatContainer() {
  addAction("sendUserInfo:", [this](const CRVDict& data) { sendUserInfo(data); });
  addAction("loadComponents:", [this](const CRVDict& list) { loadComponents(list); });
}

std::vector<std::string> CRVAdstatContainer::configuredClasses() const {
  std::vector<std::string> names;
  // Names are not trimmed: "A, B" gives "A" and " B". Empty text gives no names, "A,,B" gives an
  // empty middle name, and a final comma adds nothing.
  std::stringstream list(CRVParameter::currentParameter().adStatComponent);
  std::string name;
  while (std::getline(list, name, ',')) names.push_back(name);
  return names;
}

void CRVAdstatContainer::loadComponents() {
  comps.clear();
  for (const std::string& name : configuredClasses()) {
    auto component = crvMakeObject(name);
    if (!component) continue;
    comps.push_back(component);
    Corvetta::sharedInstance().crvCompentDic["adstat"] = component;
  }
}

void CRVAdstatContainer::loadComponents(const CRVDict& switchList) {
  comps.clear();
  // Anything but an array leaves this set empty, so every configured class is tried.
  std::set<std::string> off;
  if (switchList.is_array())
    for (const auto& entry : switchList) off.insert(crvTextOf(entry) + "Component");
  for (const std::string& name : configuredClasses()) {
    if (off.count(name)) continue;
    auto component = crvMakeObject(name);
    if (!component) continue;
    comps.push_back(component);
    // The component is already in comps when its launch hook runs; an object without hooks returns
    // null here and is just stored.
    if (CRVCycleProtocol* hooks = component->cycle()) hooks->didFinishLaunchingWithOptions(CRVDict());
  }
}

template <typename Call>
void CRVAdstatContainer::eachAdstat(Call call) {
  const auto loaded = comps;  // a call may reload the list
  for (const auto& component : loaded)
    if (auto* adstat = dynamic_cast<CRVAdstatComponent*>(component.get())) call(*adstat);
}

void CRVAdstatContainer::sendUserInfo(const CRVDict& data) {
  const auto loaded = comps;
  for (const auto& component : loaded) component->perform("sendUserInfo:", data);
}

void CRVAdstatContainer::trackEventWithValue(const std::string& event, const CRVDict& value) {
  eachAdstat([&](CRVAdstatComponent& c) { c.trackEventWithValue(event, value); });
}

void CRVAdstatContainer::trackEventWithDetail(const std::string& event, const CRVDict& detail) {
  eachAdstat([&](CRVAdstatComponent& c) { c.trackEventWithDetail(event, detail); });
}

void CRVAdstatContainer::showAD() {
  eachAdstat([](CRVAdstatComponent& c) { c.showAD(); });
}

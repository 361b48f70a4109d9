/*
 * Maps class names to functions that build the objects, so a name from the configuration can
 * become a component. Registering, removing, testing and making all work on one table, which has
 * no lock.
 */
#include "client_sdk/public/CRVClassFactory.h"

#include <map>

#include "client_sdk/component/CRVAccountComponent.h"
#include "client_sdk/component/CRVServiceComponents.h"
#include "client_sdk/component/SimulatorComponent.h"

namespace {

template <typename Class>
CRVClassMaker makerOf() {
  return [] { return std::make_shared<Class>(); };
}

// The table is built on first use, so a registration made during another file's static
// initialisation still finds the built-in entries in place.
std::map<std::string, CRVClassMaker>& classes() {
  static std::map<std::string, CRVClassMaker> table = {
      {"CRVAccountComponent", makerOf<CRVAccountComponent>()}, {"SimulatorComponent", makerOf<SimulatorComponent>()},
      {"CRVShareComponent", makerOf<CRVShareComponent>()},     {"CRVCrashComponent", makerOf<CRVCrashComponent>()},
      {"CRVPushComponent", makerOf<CRVPushComponent>()},       {"CRVAdstatComponent", makerOf<CRVAdstatComponent>()},
  };
  return table;
}

}  // namespace

// Registering a known name, a built-in one included, replaces its maker.
void crvRegisterClass(const std::string& className, CRVClassMaker maker) { classes()[className] = std::move(maker); }

void crvUnregisterClass(const std::string& className) { classes().erase(className); }

bool crvClassExists(const std::string& className) { return classes().count(className) != 0; }

std::shared_ptr<CRVObject> crvMakeObject(const std::string& className) {
  auto found = classes().find(className);
  return found == classes().end() ? nullptr : found->second();
}

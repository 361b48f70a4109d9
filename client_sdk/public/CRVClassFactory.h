#ifndef CLIENT_SDK_PUBLIC_CRVCLASSFACTORY_H
#define CLIENT_SDK_PUBLIC_CRVCLASSFACTORY_H

#include <functional>
#include <memory>
#include <string>

#include "client_sdk/component/CRVBaseComponent.h"

// Component classes found by name, as the configuration names them. The
// framework's own classes are known from the start; a deployment (or a
// test) registers its channel, share, crash and statistics classes.
using CRVClassMaker = std::function<std::shared_ptr<CRVObject>()>;

void crvRegisterClass(const std::string& className, CRVClassMaker maker);
void crvUnregisterClass(const std::string& className);
bool crvClassExists(const std::string& className);
// A new object of the class, or null when no class has that name.
std::shared_ptr<CRVObject> crvMakeObject(const std::string& className);

#endif

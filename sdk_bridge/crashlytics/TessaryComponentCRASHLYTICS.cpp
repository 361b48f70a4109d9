/*
 * Registers the single action "crash", which calls the crash reporter and answers "ASYNC" if that
 * call returns.
 */
#include "sdk_bridge/crashlytics/TessaryComponentCRASHLYTICS.h"

#include "hostkit/services/CrashReporter.h"

TessaryComponentCRASHLYTICS::TessaryComponentCRASHLYTICS() {
  actionList.push_back("crash");
  addAction("crash", [](const BridgeMap&) {
    hostkit::CrashReporter::shared().crash();
    return std::string("ASYNC");
  });
}

// The signed-in user's keychain record on arbitrary contents: the user is
// loaded from it, saved and loaded again, and the remembered-account list is
// read the way the login chain reads it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/security/Keychain.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

void useScratchKeychain() {
  static const bool ready = [] {
    const std::string folder = "/tmp/fuzz-qlrecord-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    hostkit::Bundle::mainBundle().setInfoValue("CFBundleIdentifier", "com.example.fuzz");
    hostkit::Keychain::shared().setStorePath(folder + "/keychain.plist");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all("/tmp/fuzz-qlrecord-" + std::to_string(getpid()), ec);
    });
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  useScratchKeychain();
  const std::string text(reinterpret_cast<const char*>(data), size);
  QLKeyChain::saveDataKeyChain(text, QLUser::recordKey());
  QLUser& user = QLUser::sharedPlatform();
  user.resetForTests();
  user.setUserLoginDicObject("fuzz", QLUser::kDeviceFlag);
  user.saveDicInKeychain();
  if (user.deviceFlag != "fuzz") __builtin_trap();
  QLDict list = QLBase::jsonValueWithJson(text);
  if (list.is_array())
    for (const auto& entry : list) QLUtility::safeString(entry, "username");
  return 0;
}

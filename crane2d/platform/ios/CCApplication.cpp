#include "crane2d/platform/CCApplication.h"

#include <vector>

#include "crane2d/platform/ios/CCDirectorCaller.h"
#include "hostkit/app/Application.h"
#include "hostkit/foundation/Locale.h"

namespace crane2d {

CCApplication* CCApplication::sm_pSharedApplication = nullptr;

namespace {

// Stands in while no game application object exists.
class NoApplication : public CCApplication {
 public:
  bool initInstance() override { return false; }
  bool applicationDidFinishLaunching() override { return false; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

}  // namespace

CCApplication::CCApplication() { sm_pSharedApplication = this; }

CCApplication::~CCApplication() {
  // Clears only its own registration: if B was constructed after A, destroying A leaves B
  // registered.
  if (sm_pSharedApplication == this) sm_pSharedApplication = nullptr;
}

CCApplication& CCApplication::sharedApplication() {
  if (sm_pSharedApplication) return *sm_pSharedApplication;
  // Built once, on the first call with nothing registered, and never deleted. Its base constructor
  // sets the shared pointer, so the lambda puts back the null that led here.
  static NoApplication* standIn = [] {
    auto* app = new NoApplication;
    sm_pSharedApplication = nullptr;  // a stand-in never registers
    return app;
  }();
  return *standIn;
}

int CCApplication::run() {
  // The && stops at the first failure: when initInstance returns false,
  // applicationDidFinishLaunching is not called.
  if (initInstance() && applicationDidFinishLaunching()) {
    CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
  }
  return 0;
}

void CCApplication::setAnimationInterval(double interval) {
  CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

CCApplication::Orientation CCApplication::setOrientation(Orientation orientation) {
  hostkit::InterfaceOrientation wanted = hostkit::InterfaceOrientation::Portrait;
  switch (static_cast<int>(orientation)) {
    case kOrientationPortraitUpsideDown:
      wanted = hostkit::InterfaceOrientation::PortraitUpsideDown;
      break;
    // Left and right swap because the interface turns against the device to stay upright: device
    // value 2 selects the interface's LandscapeRight.
    case kOrientationLandscapeLeft:
      wanted = hostkit::InterfaceOrientation::LandscapeRight;
      break;
    case kOrientationLandscapeRight:
      wanted = hostkit::InterfaceOrientation::LandscapeLeft;
      break;
    default:
      break;
  }
  hostkit::Application& app = hostkit::Application::shared();
  if (app.statusBarOrientation() != wanted) app.setStatusBarOrientation(wanted);
  return orientation;
}

void CCApplication::statusBarFrame(CCRect* rect) {
  if (!rect) return;
  const hostkit::Rect frame = hostkit::Application::shared().statusBarFrame();
  *rect = CCRect(static_cast<float>(frame.x), static_cast<float>(frame.y), static_cast<float>(frame.width),
                 static_cast<float>(frame.height));
}

ccLanguageType CCApplication::getCurrentLanguage() {
  const std::vector<std::string> languages = hostkit::preferredLanguages();
  if (languages.empty()) return kLanguageEnglish;
  // Only the first preference counts: a leading code of "ja" gives English even when French comes
  // second in the list.
  const std::string code = hostkit::localeLanguageCode(languages.front());
  static const struct {
    const char* code;
    ccLanguageType language;
  } kLanguages[] = {{"zh", kLanguageChinese}, {"en", kLanguageEnglish}, {"fr", kLanguageFrench},
                    {"it", kLanguageItalian}, {"de", kLanguageGerman},  {"es", kLanguageSpanish},
                    {"ru", kLanguageRussian}};
  for (const auto& entry : kLanguages) {
    if (code == entry.code) return entry.language;
  }
  return kLanguageEnglish;
}

}  // namespace crane2d

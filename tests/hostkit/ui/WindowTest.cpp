// Which window is key once the key window is hidden or gone; a window
// shown without asking for the key never takes it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

struct KeyCase {
  const char* what;
  std::vector<std::string> shown;  // made key and visible in this order
  std::string key;                 // then made key and visible again
  std::string hiddenBefore;        // then hidden ("" for none)
  bool destroy;                    // the change: destroyed, else hidden
  std::string changed;             // the window hidden or destroyed
  std::string keyAfter;            // "" for no key window
  std::vector<std::string> unhidden = {};  // shown without asking for the key, before the change
};

// The game's window, the SDK's, the banner's (front-most plain) and the keyboard's (special, in front of all).
std::shared_ptr<Window> makeWindow(const std::string& name) {
  const std::map<std::string, double> levels{{"game", 0}, {"sdk", 1006}, {"banner", 1007}, {"keyboard", 2000}};
  auto window =
      std::make_shared<Window>(Rect{0, 0, 320, 480}, name == "keyboard" ? Window::Kind::Special : Window::Kind::Plain);
  window->setWindowLevel(levels.at(name));
  return window;
}

std::string nameOf(const Window* window, const std::map<std::string, std::shared_ptr<Window>>& windows) {
  for (const auto& [name, made] : windows)
    if (made.get() == window) return name;
  return window ? "another window" : "";
}

TEST(KeyWindowTest, HidingOrDestroyingTheKeyWindowMakesTheFrontmostVisiblePlainWindowKey) {
  const KeyCase cases[] = {
      {"hiding the key window", {"game", "sdk", "banner"}, "banner", "", false, "banner", "sdk"},
      {"a hidden window is passed over", {"game", "sdk", "banner"}, "banner", "sdk", false, "banner", "game"},
      {"hiding a window that is not key", {"game", "sdk", "banner"}, "sdk", "", false, "banner", "sdk"},
      {"the key window shown behind others", {"game", "sdk", "banner"}, "game", "", false, "game", "banner"},
      {"destroying the key window", {"game", "sdk", "banner"}, "banner", "", true, "banner", "sdk"},
      {"destroying a window that is not key", {"game", "sdk"}, "game", "", true, "sdk", "game"},
      {"the keyboard's window in front is passed over", {"game", "keyboard", "sdk"}, "sdk", "", false, "sdk", "game"},
      {"hiding the keyboard's key window", {"game", "sdk", "keyboard"}, "keyboard", "", false, "keyboard", "sdk"},
      {"only the keyboard's window left", {"game", "keyboard"}, "game", "", false, "game", ""},
      {"no window left shown", {"game"}, "game", "", false, "game", ""},
      {"the last window destroyed", {"game"}, "game", "", true, "game", ""},
      {"a window shown without asking is passed over", {"game", "sdk"}, "sdk", "", false, "sdk", "game", {"banner"}},
      {"and passed over at a destruction", {"game", "sdk"}, "sdk", "", true, "sdk", "game", {"banner"}},
      {"a window shown without asking, alone", {"game"}, "game", "", false, "game", "", {"banner"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::shared_ptr<Window>> windows;
    for (const std::string& name : c.shown) {
      windows[name] = makeWindow(name);
      windows[name]->makeKeyAndVisible();
    }
    windows.at(c.key)->makeKeyAndVisible();
    for (const std::string& name : c.unhidden) {
      windows[name] = makeWindow(name);
      windows[name]->setHidden(false);
      const std::vector<Window*> shown = Window::windows();
      EXPECT_EQ(shown.back(), windows[name].get()) << name << " is shown in front";
    }
    if (!c.hiddenBefore.empty()) windows.at(c.hiddenBefore)->setHidden(true);
    ASSERT_EQ(nameOf(Window::keyWindow(), windows), c.key);

    if (c.destroy)
      windows.erase(c.changed);
    else
      windows.at(c.changed)->setHidden(true);
    EXPECT_EQ(nameOf(Window::keyWindow(), windows), c.keyAfter);
  }
  EXPECT_EQ(Window::keyWindow(), nullptr) << "every window is gone";
}

}  // namespace

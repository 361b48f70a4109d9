// The microblog client's sign-in page as a person meets it: the kit's bar
// with "取消" and, on the page that is never fetched here, one line saying
// the sign-in cannot be reached. Escape leaves it as "取消" does, unless a
// field is being edited or something in front hides it whole.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/services/MicroblogClient.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Window.h"
#include "hostkit/window/WindowInput.h"
#include "tests/support/hostkit/KitFrame.h"

namespace {

using namespace hostkit;

const char kCancel[] = "取消";
const char kUnreachable[] = "此处无法访问微博登录页面";

// The middle of the first view showing `text`, in screen points; none when no view shows it.
std::optional<Point> middleOf(const std::string& text) {
  const std::vector<View*> found = UiDriver::findByText(text);
  if (found.empty()) return std::nullopt;
  const Rect box = found.front()->frameInWindow();
  return Point{box.x + box.width / 2, box.y + box.height / 2};
}

void pressEscape() {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_ESCAPE;
  WindowInput().handle(event);
}

class SignInPage : public ::testing::Test {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    MicroblogClient::Delegate heard;
    heard.didLogIn = [this] { this->heard.push_back("logged in"); };
    heard.didLogOut = [this] { this->heard.push_back("logged out"); };
    heard.logInCancelled = [this] { this->heard.push_back("cancelled"); };
    heard.logInFailed = [this](const std::string&) { this->heard.push_back("failed"); };
    // Nothing is sent on these roads: the addresses are never asked.
    client = std::make_unique<MicroblogClient>(
        "key", "secret", "http://127.0.0.1:9/back",
        MicroblogClient::Endpoints{"http://127.0.0.1:9/authorize", "http://127.0.0.1:9/token", "http://127.0.0.1:9/2/"},
        heard);
  }
  void TearDown() override {
    if (Responder::firstResponder()) Responder::firstResponder()->resignFirstResponder();
    client.reset();
    window->setHidden(true);
  }

  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  std::unique_ptr<MicroblogClient> client;
  std::vector<std::string> heard;
};

TEST_F(SignInPage, ShowsTheKitsBarWithCancelAndALineThatTheSignInCannotBeReached) {
  testsupport::KitFrame screen{320, 480};
  ASSERT_TRUE(screen.ready());
  client->logIn();
  screen.present({0, 0, 255});
  EXPECT_TRUE(testsupport::colourNear(screen.at(200, 22), {247, 247, 247}, 3)) << "the bar along the top";
  EXPECT_TRUE(testsupport::colourNear(screen.at(160, 120), {255, 255, 255}, 0)) << "the page under it";
  const std::optional<Point> cancel = middleOf(kCancel);
  ASSERT_TRUE(cancel);
  EXPECT_LT(cancel->x, 80) << "at the bar's left";
  EXPECT_LT(cancel->y, 44);
  EXPECT_TRUE(screen.find({0, 122, 255}, Point{0, cancel->y}, Point{80, cancel->y}, 90))
      << "the cancel control's title is drawn in the kit's tint";
  const std::optional<Point> line = middleOf(kUnreachable);
  ASSERT_TRUE(line);
  EXPECT_GT(line->y, 44) << "on the page";
  EXPECT_TRUE(screen.find({84, 84, 84}, Point{0, line->y}, Point{320, line->y}, 90)) << "the line's ink";
}

TEST_F(SignInPage, EscapeEndsEditingFirstAndLeavesOnlyThePageInFront) {
  auto field = std::make_shared<TextField>(Rect{10, 300, 200, 32});
  window->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  client->logIn();
  pressEscape();
  EXPECT_FALSE(field->isFirstResponder()) << "editing ended";
  EXPECT_TRUE(client->authorizationPage()) << "and nothing else";

  auto alert = std::make_shared<AlertView>(std::string("t"), std::nullopt, std::string("OK"));
  alert->show();
  pressEscape();
  EXPECT_TRUE(client->authorizationPage()) << "an alert in front keeps the page";
  alert->dismiss(0);

  auto over = std::make_shared<View>(Rect{0, 0, 320, 480});
  window->addSubview(over);
  pressEscape();
  EXPECT_TRUE(client->authorizationPage()) << "another screen in front keeps the page";
  over->removeFromSuperview();
  EXPECT_TRUE(heard.empty());

  pressEscape();
  EXPECT_FALSE(client->authorizationPage());
  EXPECT_EQ(heard, std::vector<std::string>{"cancelled"}) << "the client's cancel, once";
  EXPECT_TRUE(UiDriver::findByText(kUnreachable).empty());
  pressEscape();
  EXPECT_EQ(heard.size(), 1u) << "nothing more to leave";
}

// Escape leaves the top sign-in page that shows: what stands in front of
// it covering only part of it (a banner's strip in a window of its own, a
// toast) leaves it in sight and leavable; what covers it whole keeps it.
TEST_F(SignInPage, EscapeLeavesThePageThatShowsPastWhatCoversOnlyPartOfIt) {
  struct Case {
    const char* inFront;
    Rect window;  // a window of its own in front, none when empty
    Rect view;    // the view in front, in that window or else over the page
    bool left;
  };
  const Case cases[] = {
      {"a banner's strip in its own window, its content reaching down", {0, 0, 320, 100}, {0, 0, 320, 480}, true},
      {"a strip at the side in its own window", {220, 0, 100, 480}, {0, 0, 320, 480}, true},
      {"a window in front covering the screen", {0, 0, 320, 480}, {0, 0, 320, 480}, false},
      {"a toast over the page", {}, {90, 216, 140, 47}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inFront);
    heard.clear();
    client->logIn();
    ASSERT_TRUE(client->authorizationPage());
    auto front = std::make_shared<View>(c.view);
    std::shared_ptr<Window> own;
    if (c.window.width > 0) {
      own = std::make_shared<Window>(c.window);
      own->setWindowLevel(10);
      own->addSubview(front);
      own->makeKeyAndVisible();
      window->makeKeyAndVisible();  // shown in front, the key given back
    } else {
      window->addSubview(front);
    }
    pressEscape();
    EXPECT_EQ(!client->authorizationPage(), c.left);
    EXPECT_EQ(heard, c.left ? std::vector<std::string>{"cancelled"} : std::vector<std::string>{});
    front->removeFromSuperview();
    if (own) own->setHidden(true);
    client->cancelAuthorization();
  }
}

}  // namespace

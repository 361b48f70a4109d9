#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

class Page : public ViewController {
 public:
  explicit Page(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void viewWillAppear(bool) override { log_.push_back(name_ + " appears"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + " leaves"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(NavigationPop, PopsToATargetOrTheRoot) {
  std::vector<std::string> log;
  auto a = std::make_shared<Page>(log, "a");
  auto b = std::make_shared<Page>(log, "b");
  auto c = std::make_shared<Page>(log, "c");
  auto d = std::make_shared<Page>(log, "d");
  auto navigation = std::make_shared<NavigationController>(a);
  Window window(Rect{0, 0, 320, 480});
  window.setRootViewController(navigation);
  for (auto& page : {b, c, d}) navigation->pushViewController(page, false);
  log.clear();

  EXPECT_TRUE(navigation->popToViewController(d.get(), false).empty()) << "already on top";
  ViewController stranger;
  EXPECT_TRUE(navigation->popToViewController(&stranger, false).empty());
  auto popped = navigation->popToViewController(b.get(), false);
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{c, d}));
  EXPECT_EQ(navigation->topViewController(), b.get());
  EXPECT_EQ(log, (std::vector<std::string>{"d leaves", "b appears"})) << "only the shown page hears of it";
  EXPECT_EQ(c->navigationController(), nullptr);

  navigation->pushViewController(c, false);
  EXPECT_EQ(navigation->popToRootViewController(false).size(), 2u);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_TRUE(navigation->popToRootViewController(false).empty());
}

}  // namespace

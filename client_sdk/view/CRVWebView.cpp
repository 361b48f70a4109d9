/*
 * Opens web addresses over the game, either as an overlay with a close button or as a browser with
 * a header, a bottom bar and navigation. loadUrl picks the way by type. Overlays stand alone and
 * are not stored in members, while the browser keeps its views and timer in members.
 * initWebViewWithUrl fills those and backtoGame empties them, so a null webView_ means that no
 * browser is open. Handlers capture this directly and rely on the object outliving its views.
 */
#include "client_sdk/view/CRVWebView.h"

#include <cmath>

#include "client_sdk/BasicSDK/CRVDevice.h"
#include "client_sdk/utils/CRVBundle.h"
#include "client_sdk/utils/CRVLocalized.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/ui/input/Animation.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/ViewController.h"

namespace {

using hostkit::GestureRecognizer;
using hostkit::Rect;

const hostkit::Color kWhite{1, 1, 1, 1};
const hostkit::Color kLightGrey{2 / 3.0, 2 / 3.0, 2 / 3.0, 1};

std::shared_ptr<hostkit::View> filled(const Rect& frame, const hostkit::Color& color) {
  auto view = std::make_shared<hostkit::View>(frame);
  view->setBackgroundColor(color);
  return view;
}

// Where pages over the game go: the root view of the first window's root controller.
hostkit::View* gameRootView() {
  hostkit::Window* window = hostkit::applicationRootWindow();
  if (!window) return nullptr;
  if (window->rootViewController()) return window->rootViewController()->view().get();
  // A window without a root controller serves as the parent itself.
  return window;
}

}  // namespace

CRVWebView& CRVWebView::loadWebView() {
  static CRVWebView* shared = new CRVWebView();  // lives for the process
  return *shared;
}

std::string CRVWebView::imageInBundleWithName(const std::string& name) {
  return crvImageInBundle("BasicSDK.bundle", name);
}

// Any type other than the two browser types opens an overlay, and of those only kTypeFullScreen
// covers the whole screen.
void CRVWebView::loadUrl(const std::string& url, std::int64_t type) {
  if (type == kTypeBrowser)
    initWebViewWithUrl(url);
  else if (type == kTypeSystemBrowser)
    hostkit::openURL(url);
  else
    showOverlay(url, type);
}

void CRVWebView::showOverlay(const std::string& url, std::int64_t type) {
  hostkit::View* root = gameRootView();
  if (!root) return;
  const Rect screen = CRVDevice::screenBounds();
  const double W = std::trunc(screen.width), H = std::trunc(screen.height);
  // s is the margin and f the size, both as fractions of the screen: 1000 by 600 gives a page at
  // (50, 30) measuring 900 by 540.
  const double s = type == kTypeFullScreen ? 0 : 0.05, f = type == kTypeFullScreen ? 1 : 0.9;
  auto page = std::make_shared<hostkit::WebView>(Rect{s * W, s * H, f * W, f * H});
  page->setScalesPageToFit(true);
  page->loadRequest(url);
  // The button ends at the page's right edge: with W = 1000 and f = 0.9 it starts at 873 and is 27
  // wide, reaching 900.
  auto close = std::make_shared<hostkit::Button>(Rect{f * (W - 30), 0, 30 * f, 30 * f});
  close->setImage(imageInBundleWithName("crv_close.png"));
  // The handler holds a raw pointer because a shared one would form a cycle from page to button to
  // handler. It also ties the button to its own page when several overlays are open.
  hostkit::View* raw = page.get();
  close->addTarget([this, raw](hostkit::Button&) { closeWebView(raw); });
  page->addSubview(close);
  root->addSubview(page);
}

void CRVWebView::closeWebView(hostkit::View* page) {
  if (!page) return;
  auto keep = page->shared_from_this();  // the page owns the button running this
  page->removeFromSuperview();
}

void CRVWebView::initWebViewWithUrl(const std::string& url) {
  if (webView_) backtoGame();  // one browser at a time: its timer stops with it
  urlString_ = url;
  webWindows_ = hostkit::applicationRootWindow();
  // Without a window nothing is built and no timer starts.
  if (!webWindows_) return;
  webWindows_->makeKeyAndVisible();
  const Rect screen = CRVDevice::screenBounds();
  const double w = screen.width, h = screen.height;

  // The page runs beneath the bottom bar to the screen's end: for h = 800 it spans 64 to 800 and
  // the bar covers 750 to 800, so hiding the bar uncovers page content.
  webView_ = std::make_shared<hostkit::WebView>(Rect{0, 64, w, h - 64});
  webView_->setAutoresizingMask(hostkit::kFlexibleLeftMargin | hostkit::kFlexibleWidth | hostkit::kFlexibleRightMargin);
  webView_->setScalesPageToFit(true);
  hostkit::WebView::Delegate delegate;
  delegate.didStartLoad = [](hostkit::WebView&) {
    hostkit::NotificationCenter::defaultCenter().post("beginLoading");
    hostkit::systemLog("loading ......");
  };
  delegate.didFinishLoad = [this](hostkit::WebView& page) {
    // The title label is created after the request starts and released by backtoGame, so it can be
    // null here.
    if (title_) title_->setText(page.stringByEvaluatingJavaScript("document.title"));
    hostkit::systemLog("loadfinish....");
  };
  webView_->setDelegate(delegate);
  webView_->setDidFailLoad([](hostkit::WebView&) { hostkit::systemLog("load error"); });
  webView_->loadRequest(url);
  webView_->addGestureRecognizer(
      GestureRecognizer::swipe(GestureRecognizer::kLeft, [this](GestureRecognizer&) { SwipeGestureRecognizerleft(); }));
  webView_->addGestureRecognizer(GestureRecognizer::swipe(
      GestureRecognizer::kRight, [this](GestureRecognizer&) { SwipeGestureRecognizerright(); }));
  auto pan = GestureRecognizer::pan([this](GestureRecognizer& g) { touchUpAndDown(g); });
  // Lets the pan work alongside other recognizers, such as the two swipes above.
  pan->setRecognizesSimultaneously(true);
  webView_->addGestureRecognizer(pan);
  webWindows_->addSubview(webView_);

  buildHeader(w);
  buildBottomBar(w, h);
  // Started last, because beginLoading uses the arrow buttons that buildBottomBar creates.
  loadTimer_ = hostkit::RunLoop::main().scheduleRepeating(kTimerInterval, [this] { beginLoading(); });
}

void CRVWebView::buildHeader(double w) {
  headView_ = filled(Rect{0, 0, w, 64}, kWhite);
  title_ = std::make_shared<hostkit::Label>(Rect{(w - 150) / 2, 7, 150, 50});
  title_->setAlignment(hostkit::TextAlignment::Center);
  title_->setFont(hostkit::Font::system(19));
  headView_->addSubview(title_);
  headView_->addSubview(filled(Rect{0, 63, w, 1}, kLightGrey));
  // The tap is attached to this 100 by 50 holder, so the arrow, the label and the space around
  // them all lead back to the game.
  auto back = std::make_shared<hostkit::View>(Rect{10, 7, 100, 50});
  back->addGestureRecognizer(GestureRecognizer::tap([this](GestureRecognizer&) { backtoGame(); }));
  auto arrow = std::make_shared<hostkit::ImageView>(Rect{0, 10, 15, 30});
  arrow->setImage(imageInBundleWithName("crv_back_selected.png"));
  back->addSubview(arrow);
  auto label = std::make_shared<hostkit::Label>(Rect{20, 0, 50, 50});
  label->setText(crvLocalized("返回"));
  label->setTextColor(hostkit::Color{16 / 255.0, 93 / 255.0, 235 / 255.0, 1});
  label->setFont(hostkit::Font::named("Helvetica-Bold", 19));
  back->addSubview(label);
  headView_->addSubview(back);
  webWindows_->addSubview(headView_);
}

void CRVWebView::buildBottomBar(double w, double h) {
  bottomView_ = filled(Rect{0, h - 50, w, 50}, kWhite);
  bottomView_->setAutoresizingMask(hostkit::kFlexibleLeftMargin | hostkit::kFlexibleWidth |
                                   hostkit::kFlexibleRightMargin | hostkit::kFlexibleTopMargin);
  bottomView_->addSubview(filled(Rect{0, 0, w, 1}, kLightGrey));
  // Creates one arrow area and stores its button through the reference, so that goback_ and
  // forward_ can change image later. The action is copied into the recognizer because it outlives
  // this function.
  auto area = [&](double x, std::shared_ptr<hostkit::Button>& button, const char* image, std::function<void()> go) {
    auto holder = std::make_shared<hostkit::View>(Rect{x, 0, 80, 50});
    holder->addGestureRecognizer(GestureRecognizer::tap([go](GestureRecognizer&) { go(); }));
    button = std::make_shared<hostkit::Button>(Rect{15, 8, 15, 35});
    button->setImage(imageInBundleWithName(image));
    // The button only draws the arrow; with interaction off, the tap goes to the larger holder.
    button->setUserInteractionEnabled(false);
    holder->addSubview(button);
    bottomView_->addSubview(holder);
  };
  area(40, goback_, "crv_back.png", [this] { goToNextWebView(); });
  area(150, forward_, "crv_forward.png", [this] { goToForwardWebView(); });
  auto refresh = std::make_shared<hostkit::Button>(Rect{w - 60, 12, 25, 25});
  refresh->setImage(imageInBundleWithName("crv_refresh_selected.png"));
  refresh->addTarget([this](hostkit::Button&) { refreshWebView(); });
  bottomView_->addSubview(refresh);
  webWindows_->addSubview(bottomView_);
}

// Runs on each timer tick and polls the history state, so the arrows follow navigation inside the
// page as well as the bar's own buttons.
void CRVWebView::beginLoading() {
  if (!webView_) return;
  goback_->setImage(imageInBundleWithName(webView_->canGoBack() ? "crv_back_selected.png" : "crv_back.png"));
  forward_->setImage(imageInBundleWithName(webView_->canGoForward() ? "crv_forward_selected.png" : "crv_forward.png"));
}

void CRVWebView::touchUpAndDown(GestureRecognizer& pan) {
  if (pan.state() != GestureRecognizer::State::Changed || !webView_) return;
  webView_->setScrollEnabled(true);
  // Dragging down shows the bar; dragging up, or purely sideways, hides it.
  const bool show = pan.translation().y > 0;
  hostkit::Animation::animate(
      kBarAnimation, [this, show] { bottomView_->setAlpha(show ? 1 : 0); },
      [this, show] {
        // The completion may run after backtoGame has released the bar, hence the check.
        if (bottomView_) bottomView_->setHidden(!show);
      });
  // When showing, the bar is unhidden at once so the fade can be seen; when hiding, that waits for
  // the fade to end.
  if (show) bottomView_->setHidden(false);
}

void CRVWebView::refreshWebView() {
  if (webView_) webView_->reload();
}

// Goes back in the page history, despite the name; the left arrow and the right swipe both lead
// here.
void CRVWebView::goToNextWebView() {
  if (webView_ && webView_->canGoBack()) webView_->goBack();
}

void CRVWebView::goToForwardWebView() {
  if (webView_ && webView_->canGoForward()) webView_->goForward();
}

void CRVWebView::SwipeGestureRecognizerleft() { goToForwardWebView(); }

void CRVWebView::SwipeGestureRecognizerright() { goToNextWebView(); }

void CRVWebView::backtoGame() {
  // The timer stops before the arrow buttons are released, so no later tick can reach them.
  if (loadTimer_) hostkit::RunLoop::main().cancel(loadTimer_);
  loadTimer_ = 0;
  // Kept until the end: the tap running this may belong to the header.
  auto head = std::move(headView_), bottom = std::move(bottomView_);
  // Moving the pointers out leaves the members null, which turns refresh, navigation and
  // beginLoading into no-ops. The null check in the loop below lets this run with no browser open.
  auto page = std::move(webView_);
  for (const auto& view : {head, bottom, std::static_pointer_cast<hostkit::View>(page)})
    if (view) view->removeFromSuperview();
  title_.reset();
  forward_.reset();
  goback_.reset();
}

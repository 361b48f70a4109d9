/*
 * Lists the user's service tickets page by page and opens one on a tap. viewDidLoad builds the
 * table and requests page 1; endGetAppeals appends each page to listArray and reloads. While
 * hasMoreCell is set, an extra last row exists, and drawing that row is what requests more.
 * pageNumber, pageArrived_ and pageRequest_ together decide whether that means the next page, the
 * same page again or nothing. setTableHeader also computes the column positions that the rows
 * share.
 */
#include "platform_sdk/Controller/ServiceSupport/MyService/QLMyserviceViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLTicketReplies.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

using hostkit::Font;
using hostkit::Rect;

const Font kCodeFont{"HelveticaNeue", 12};
const Font kColumnFont{"STHeitiSC-Light", 13};
const Font kCaptionFont{"STHeitiSC-Light", 15};
constexpr double kUnbounded = 2000;

// With the default width the text is measured against 2000 points, which gives these short samples
// their single-line size.
hostkit::Size measure(const std::string& text, const Font& font, double width = kUnbounded) {
  return hostkit::TextMeasure::measure(text, font, {width, kUnbounded});
}

// A position cut to a whole, non-negative number of points.
double whole(double value) { return std::max(0.0, std::floor(value)); }

std::shared_ptr<hostkit::Label> captionLabel(const std::string& text) {
  auto label = std::make_shared<hostkit::Label>();
  label->setFont(kCaptionFont);
  label->setTextColor(ql::rgb(51, 51, 51));
  label->setText(text);
  return label;
}

}  // namespace

void QLMyserviceViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setLeftButtonWithTitle("客服中心", [this] { clickBack(); });
  topBarView->setTitleWithString("我的客服");
  const Rect panel = topBarView->bounds();
  nonOrdersLabel =
      ql::adjustLabel({10, 74, panel.width - 20, 0}, "您还没有提交任何客服工单", Font{"STHeitiSC-Light", 16});
  // Hidden until the first result, so the screen does not claim an empty list while the request is
  // still running.
  nonOrdersLabel->setHidden(true);
  topBarView->addSubview(nonOrdersLabel);
  listTable = std::make_shared<hostkit::TableView>(
      Rect{0, QLTopBarView::kHeaderHeight, panel.width, panel.height - QLTopBarView::kHeaderHeight});
  listTable->setBackgroundColor(ql::rgb(246, 246, 246));
  listTable->setShowsSeparators(false);
  listTable->setDataSource(std::static_pointer_cast<QLMyserviceViewController>(shared_from_this()));
  topBarView->addSubview(listTable);
  // One indicator serves the screen: it is created before the first request because endGetAppeals
  // stops it even when no load-more row was ever shown.
  activityiIndicator = std::make_shared<hostkit::ActivityIndicator>(hostkit::ActivityIndicatorStyle::Gray);
  setTableHeader();
  pageNumber = 1;
  listArray.clear();
  getAppeals();
}

// Builds the header anew on each call, replacing the label and image members, and stacks its parts
// from top to bottom. Its height is known only after the last strip is placed, so it is set just
// before the table receives the header.
void QLMyserviceViewController::setTableHeader() {
  const double width = listTable->frame().width;
  auto header = std::make_shared<hostkit::View>(Rect{0, 0, width, 0});
  header->setBackgroundColor(ql::rgb(255, 245, 230));
  const Font captionFont{"STHeitiSC-Light", 17};
  const hostkit::Size caption = measure("邮箱", captionFont);
  auto emailLabel = std::make_shared<hostkit::Label>(Rect{10, 31, caption.width, caption.height});
  emailLabel->setFont(captionFont);
  emailLabel->setText("邮箱");
  const double accountX = 10 + caption.width + 10;
  const Font accountFont{"HelveticaNeue", 17};
  accountLabel = ql::adjustLabel({accountX, 29, width - accountX - 10, 0},
                                 QLUser::sharedPlatform().username.value_or(""), accountFont);
  // An empty account name could leave the label without height; the height of a space keeps one
  // line, and the dashed line below it keeps its distance.
  ql::setHeight(*accountLabel, std::max(ql::height(*accountLabel), measure(" ", accountFont).height));
  for (const auto& label : {emailLabel, accountLabel}) {
    label->setTextColor(ql::rgb(255, 102, 0));
    header->addSubview(label);
  }
  auto dashed = std::make_shared<QLHorizontalDashedLine>(Rect{0, ql::bottom(*accountLabel) + 30, width, 3});
  header->addSubview(dashed);
  appealTextLabel = captionLabel("工单号");
  questionTextLabel = captionLabel("问题类型");
  statusTextLabel = captionLabel("状态");
  const double captionHeight = measure("工单号", kCaptionFont).height;
  for (const auto& label : {appealTextLabel, questionTextLabel, statusTextLabel}) {
    // Only the row's top and height are settled here. setCellSizes supplies the widths and the x
    // of the second and third captions.
    label->setFrame({10, ql::bottom(*dashed) + 14, 0, captionHeight});
    header->addSubview(label);
  }
  auto strip = std::make_shared<hostkit::View>(Rect{0, ql::bottom(*appealTextLabel) + 9, width, 10});
  strip->setBackgroundColor({1, 1, 1, 1});
  waveLineImageView = std::make_shared<hostkit::ImageView>(strip->bounds());
  strip->addSubview(waveLineImageView);
  header->addSubview(strip);
  ql::setHeight(*header, ql::bottom(*strip));
  listTable->setTableHeaderView(header);
  setCellSizes();
}

// Sizes the columns from sample texts and splits the remaining space into two equal gaps. With
// width 320 and samples of 150, 78 and 39, the gap is (320 - 20 - 150 - 78 - 39) / 2 = 16.5,
// statusX is 271 and typeX is 176.5.
void QLMyserviceViewController::setCellSizes() {
  const double width = topBarView->bounds().width;
  const double code = measure("QQQQQQQQQQQQQQQQQQ", kCodeFont).width;
  const double type = measure("六位汉字位置", kColumnFont).width;
  const double status = measure("三个字", kColumnFont).width;
  const double gap = (width - 20 - code - type - status) / 2;
  const double statusX = width - 10 - status;
  const double typeX = statusX - gap - type;
  // Positions are floored, so 16.5 becomes 16 and 176.5 becomes 176; on a panel too narrow for the
  // samples a negative gap becomes 0.
  cellSize = QLMyServiceTableViewCell::Columns{whole(gap), whole(typeX), whole(statusX), whole(width)};
  const QLMyServiceTableViewCell::Columns& columns = *cellSize;
  ql::setWidth(*appealTextLabel, columns.typeX - 10 - columns.gap);
  questionTextLabel->setFrame({columns.typeX, ql::top(*appealTextLabel), columns.statusX - columns.typeX - columns.gap,
                               ql::height(*appealTextLabel)});
  statusTextLabel->setFrame(
      {columns.statusX, ql::top(*appealTextLabel), columns.width - columns.statusX - 10, ql::height(*appealTextLabel)});
}

void QLMyserviceViewController::resetViews() {
  if (!listTable || listTable->isHidden()) return;
  // The panel may have turned: the table and its header follow its size.
  const Rect panel = topBarView->bounds();
  listTable->setFrame({0, QLTopBarView::kHeaderHeight, panel.width, panel.height - QLTopBarView::kHeaderHeight});
  setTableHeader();
  // setTableHeader has just created a new image view, so the wave image must be set after it, not
  // before.
  waveLineImageView->setImage(QLOrderScheduleViewController::waveLineImage().value_or(""));
  listTable->reloadData();
}

bool QLMyserviceViewController::pageInFlight() const {
  // Leaving the screen cancels its requests and empties the list.
  return pageRequest_ && std::find(requestArray.begin(), requestArray.end(), pageRequest_) != requestArray.end();
}

void QLMyserviceViewController::getAppeals() {
  // Cleared for each request and set again only by a page that arrives, so it tells
  // loadMoreAppeals how the latest request ended.
  pageArrived_ = false;
  const QLUser& user = QLUser::sharedPlatform();
  pageRequest_ = send(QLPlatformSettings::shared().serviceCenterServer + "/api/getMyAppeals",
                      QLDict{{"username", user.username.value_or("")},
                             {"page", std::to_string(pageNumber)},
                             {"limit", std::to_string(kPageLimit)},
                             {"uid", user.uid.value_or("")}},
                      &QLMyserviceViewController::endGetAppeals);
}

// Runs whenever the load-more row is drawn, so repeated draws during a request must do nothing.
// The page advances only after the last one arrived: if page 2 fails, pageNumber stays 2 and the
// next draw asks for page 2 again.
void QLMyserviceViewController::loadMoreAppeals() {
  if (pageInFlight()) return;
  if (pageArrived_) ++pageNumber;
  getAppeals();
}

void QLMyserviceViewController::endGetAppeals(QLHttpRequest& request) {
  forgetRequest(request);
  if (pageRequest_.get() == &request) pageRequest_.reset();
  activityiIndicator->stopAnimating();
  ql::TicketPage page = ql::readTicketPage(request.result());
  if (!page.arrived && !listArray.empty()) return;  // the load-more row stays and asks again when shown again
  if (page.arrived) {
    pageArrived_ = true;
    // A full page suggests there may be more. If the total is an exact multiple of kPageLimit, one
    // further request is made, and an arriving empty page then removes the row.
    hasMoreCell = page.appeals.size() >= static_cast<size_t>(kPageLimit);
    listArray.insert(listArray.end(), page.appeals.begin(), page.appeals.end());
  }
  // Also reached when the first page fails: the list is still empty, so the table hides and the
  // no-tickets label shows.
  reloadData();
}

void QLMyserviceViewController::reloadData() {
  const bool empty = listArray.empty();
  listTable->setHidden(empty);
  nonOrdersLabel->setHidden(!empty);
  if (!empty) listTable->reloadData();
}

size_t QLMyserviceViewController::numberOfRows(hostkit::TableView&, size_t) {
  return listArray.size() + (hasMoreCell ? 1 : 0);
}

std::shared_ptr<hostkit::TableCell> QLMyserviceViewController::cellForRow(hostkit::TableView& table,
                                                                          const hostkit::IndexPath& path) {
  // The rows from listArray come first: with 5 tickets and more to load, row 5 is the load-more
  // row.
  if (path.row >= listArray.size()) {
    auto cell = table.dequeueReusableCell("loadmore");
    if (!cell) {
      cell = std::make_shared<hostkit::TableCell>("loadmore");
      cell->setBackgroundColor({0, 0, 0, 0});
      // Added once, when the cell is created; its centre is set on each draw because the table's
      // width can change.
      cell->contentView().addSubview(activityiIndicator);
    }
    ql::setCenterX(*activityiIndicator, table.frame().width / 2);
    ql::setCenterY(*activityiIndicator, hostkit::TableView::kRowHeight / 2);
    loadMoreAppeals();
    activityiIndicator->startAnimating();
    return cell;
  }
  // The cast relies on this identifier being used for QLMyServiceTableViewCell alone, as the
  // creation below does.
  auto cell = std::static_pointer_cast<QLMyServiceTableViewCell>(table.dequeueReusableCell("my_service_cell"));
  if (!cell) {
    cell = std::make_shared<QLMyServiceTableViewCell>("my_service_cell");
    cell->setSelectionStyle(hostkit::CellSelectionStyle::None);
  }
  // cellSize is filled while the header is built, before the first request is sent. The flag marks
  // the last ticket, even when a load-more row follows it.
  if (cellSize) cell->upadateCell(listArray[path.row], path.row + 1 == listArray.size(), *cellSize);
  return cell;
}

void QLMyserviceViewController::didSelectRow(hostkit::TableView&, const hostkit::IndexPath& path) {
  // The load-more row has no record behind it, so a tap there must return before listArray is
  // indexed.
  if (path.row >= listArray.size()) return;
  const QLDict& record = listArray[path.row];
  // Runs at the tap, without waiting for the ticket's details, and only for a record whose flag is
  // not set.
  if (!ql::recordFlag(record, "if_gamer_view") && unreadCountBlock) unreadCountBlock();
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().serviceCenterServer + "/api/getAppeal",
       QLDict{{"appeal_id", QLUtility::safeString(record, "id").value_or("")}},
       &QLMyserviceViewController::endQueryOrder);
}

void QLMyserviceViewController::endQueryOrder(QLHttpRequest& request) {
  QLOrderScheduleViewController::openFromReply(*this, request, std::nullopt);
}

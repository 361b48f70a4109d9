/*
 * Turns a ticket-details reply into a pushed screen and shows the ticket as a table under an
 * account header. openFromReply hands the record over before the push; viewDidLoad builds the
 * table and header, and setData fills both at each appearance. The table callbacks read only
 * dataArray, so it has to be filled before a reload. resetViews refits the existing views to the
 * panel and reloads, since row heights depend on its width.
 */
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleViewController.h"

#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLOrderScheduleCell.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

const hostkit::Font kScheduleCaptionFont{"STHeitiSC-Light", 17};
const hostkit::Font kAccountFont{"HelveticaNeue", 17};

}  // namespace

void QLOrderScheduleViewController::openFromReply(QLBaseViewController& opener, QLHttpRequest& request,
                                                  const std::optional<std::string>& backTitle) {
  const bool arrived = ql::replyArrived(*opener.view(), request);
  // Comes before the early returns, so a failed or refused reply lets go of the request as well.
  opener.forgetRequest(request);
  if (!arrived) return;
  const QLDict& reply = request.result();
  if (!ql::serviceAccepted(reply)) return;
  hostkit::NavigationController* navigation = opener.navigationController();
  if (!navigation) return;
  auto detail = std::make_shared<QLOrderScheduleViewController>();
  // A reply without an appeal still opens the screen: the empty object yields no rows and leaves
  // just the header.
  detail->appealInfo = QLUtility::safeObject(reply, "appeal").value_or(QLDict::object());
  detail->backTitle = backTitle;
  navigation->pushViewController(detail, true);
}

std::optional<std::string> QLOrderScheduleViewController::waveLineImage() {
  const bool landscape = isLandspace();
  if (QLUtility::isiPadDevice()) return getImage(landscape ? "img_waveline_640" : "img_waveline_704");
  return getImage(landscape ? "img_waveline_386" : "img_waveline_320");
}

void QLOrderScheduleViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("进度查询");
  topBarView->setLeftButtonWithTitle("我的客服", [this] { clickBack(); });
  const hostkit::Rect panel = topBarView->bounds();
  tableView = std::make_shared<hostkit::TableView>(
      hostkit::Rect{0, QLTopBarView::kHeaderHeight, panel.width, panel.height - QLTopBarView::kHeaderHeight});
  tableView->setBackgroundColor(ql::rgb(246, 246, 246));
  tableView->setShowsSeparators(false);
  tableView->setDataSource(std::static_pointer_cast<QLOrderScheduleViewController>(shared_from_this()));
  topBarView->addSubview(tableView);
  // No caption from ticketDetailRows is longer than these four characters, so this width fits them
  // all. The added 20 is the 10 of margin on each side that setLabels takes off again.
  alignmentWidth = ql::textSize("问题描述", hostkit::Font{"STHeitiSC-Light", QLOrderScheduleCell::kFontSize}).width + 20;
  setTableHeader();
}

void QLOrderScheduleViewController::setTableHeader() {
  const double width = tableView->frame().width;
  // The height stays 0 until the strip has been placed, as it depends on the measured caption.
  auto header = std::make_shared<hostkit::View>(hostkit::Rect{0, 0, width, 0});
  header->setBackgroundColor(ql::rgb(255, 245, 230));
  const hostkit::Size caption = ql::textSize("邮箱", kScheduleCaptionFont);
  auto emailLabel = std::make_shared<hostkit::Label>(hostkit::Rect{10, 31, caption.width, caption.height});
  emailLabel->setFont(kScheduleCaptionFont);
  emailLabel->setText("邮箱");
  header->addSubview(emailLabel);
  // One line, as high as a short address: longer names are cut to it.
  const double accountX = 10 + caption.width + 10;
  accountLabel = std::make_shared<hostkit::Label>(
      hostkit::Rect{accountX, 29, width - accountX - 10, ql::textSize("abcdefg@abc.com", kAccountFont).height});
  accountLabel->setFont(kAccountFont);
  accountLabel->setNumberOfLines(1);
  header->addSubview(accountLabel);
  for (const auto& label : {emailLabel, accountLabel}) label->setTextColor(ql::rgb(255, 102, 0));
  auto strip = std::make_shared<hostkit::View>(hostkit::Rect{0, 31 + caption.height + 24, width, 10});
  strip->setBackgroundColor({1, 1, 1, 1});
  waveLineImageView = std::make_shared<hostkit::ImageView>(strip->bounds());
  strip->addSubview(waveLineImageView);
  header->addSubview(strip);
  // The strip starts 55 below the top plus the caption height, so a caption 20 high puts it at 75
  // and makes the header 85 high. The full frame is set before the table is given the header.
  header->setFrame({0, 0, width, strip->frame().y + 10});
  tableView->setTableHeaderView(header);
}

void QLOrderScheduleViewController::viewWillAppear(bool animated) {
  QLBaseViewController::viewWillAppear(animated);
  // Runs at each appearance, so the account name is read afresh when the player comes back to this
  // screen.
  setData();
}

void QLOrderScheduleViewController::resetViews() {
  // Before viewDidLoad has run there is no table, header or label to refit.
  if (!tableView) return;
  // The panel may have turned: the table and its header follow its width.
  const hostkit::Rect panel = topBarView->bounds();
  tableView->setFrame({0, QLTopBarView::kHeaderHeight, panel.width, panel.height - QLTopBarView::kHeaderHeight});
  hostkit::View& header = *tableView->tableHeaderView();
  ql::setWidth(header, panel.width);
  // The left edge stays where the caption put it and 10 remains free on the right: with the label
  // at 60, a 320-wide panel gives 250.
  ql::setWidth(*accountLabel, panel.width - ql::left(*accountLabel) - 10);
  ql::setWidth(*waveLineImageView->superview(), panel.width);
  ql::setWidth(*waveLineImageView, panel.width);
  // The header is built without a picture; it is chosen here because it depends on the orientation
  // as well as the device.
  waveLineImageView->setImage(waveLineImage().value_or(""));
  // A new width wraps the values differently, so the row heights have to be asked for again.
  tableView->reloadData();
}

void QLOrderScheduleViewController::setData() {
  dataArray = ql::ticketDetailRows(appealInfo);
  accountLabel->setText(QLUser::sharedPlatform().username.value_or(""));
  tableView->reloadData();
}

size_t QLOrderScheduleViewController::numberOfRows(hostkit::TableView&, size_t) { return dataArray.size(); }

std::shared_ptr<hostkit::TableCell> QLOrderScheduleViewController::cellForRow(hostkit::TableView& table,
                                                                              const hostkit::IndexPath& path) {
  auto cell = std::static_pointer_cast<QLOrderScheduleCell>(table.dequeueReusableCell("order_cell"));
  // The caption column is placed once per cell: alignmentWidth is fixed in viewDidLoad, so a
  // reused cell already has the right one.
  if (!cell) {
    cell = std::make_shared<QLOrderScheduleCell>("order_cell");
    cell->setLabels(alignmentWidth);
  }
  const ql::TicketRow& row = dataArray.at(path.row);
  cell->titleLabel->setText(row.first);
  cell->contentLabel->setText(row.second);
  // Set for every row, not just the last, because a reused cell keeps the rule style of the row it
  // showed before.
  cell->setIsEnd(path.row + 1 == dataArray.size());
  return cell;
}

double QLOrderScheduleViewController::heightForRow(hostkit::TableView&, const hostkit::IndexPath& path) {
  // Has to equal the value label's width in the cell's layoutSubviews, or the measured wrapping
  // would differ from the drawn one. A 320 panel with an 80 column gives 230 in both.
  const double width = topBarView->bounds().width - alignmentWidth - 10;
  return QLOrderScheduleCell::calculateHeight(dataArray.at(path.row).second, {width, 2000});
}

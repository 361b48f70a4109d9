#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLMYSERVICEVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLMYSERVICEVIEWCONTROLLER_H

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/views/ActivityIndicator.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/View/UITableViewCell/QLMyServiceTableViewCell.h"

// The signed-in player's customer-service tickets, ten a page, the next page
// asked for as the load-more row comes into view. A tapped ticket is
// fetched and opened in the detail screen. One page request runs at a time,
// and a page that failed is asked for again rather than skipped.
class QLMyserviceViewController : public QLBaseViewController, public hostkit::TableDataSource {
 public:
  static constexpr int kPageLimit = 10;

  void viewDidLoad() override;
  void resetViews() override;

  void getAppeals();
  void endGetAppeals(QLHttpRequest& request);
  // Asks for the page after the last one that arrived, or again for one that
  // did not; nothing while a page request runs.
  void loadMoreAppeals();
  // The tickets, or the empty-list text when there are none.
  void reloadData();
  void endQueryOrder(QLHttpRequest& request);

  size_t numberOfRows(hostkit::TableView& table, size_t section) override;
  std::shared_ptr<hostkit::TableCell> cellForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  void didSelectRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;

  // Called when the player opens a ticket whose reply they have not seen.
  std::function<void()> unreadCountBlock;
  std::int64_t pageNumber = 1;
  std::vector<QLDict> listArray;
  bool hasMoreCell = false;
  std::optional<QLMyServiceTableViewCell::Columns> cellSize;
  std::shared_ptr<hostkit::TableView> listTable;
  std::shared_ptr<hostkit::Label> accountLabel, appealTextLabel, questionTextLabel, statusTextLabel;
  std::shared_ptr<hostkit::ImageView> waveLineImageView;
  std::shared_ptr<hostkit::Label> nonOrdersLabel;
  std::shared_ptr<hostkit::ActivityIndicator> activityiIndicator;

 private:
  void setTableHeader();
  // Column positions from the panel width, and the header captions over them.
  void setCellSizes();
  bool pageInFlight() const;

  std::shared_ptr<QLHttpRequest> pageRequest_;
  bool pageArrived_ = false;
};

#endif

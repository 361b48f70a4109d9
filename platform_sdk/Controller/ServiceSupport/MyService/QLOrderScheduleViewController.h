#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLORDERSCHEDULEVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLORDERSCHEDULEVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/containers/TableView.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/ServiceSupport/MyService/QLTicketReplies.h"

// One customer-service ticket as captioned rows (code, status, description,
// handling result) under the signed-in account. It sends nothing: the
// opener fetched the ticket and hands over its detail record.
class QLOrderScheduleViewController : public QLBaseViewController, public hostkit::TableDataSource {
 public:
  // The ticket-details reply for an opener's request: hides the loading
  // indicator and forgets the request; "result" true pushes a detail screen
  // of the reply's "appeal" (with the back title when given), false toasts
  // "errMsg"; no reply does nothing else.
  static void openFromReply(QLBaseViewController& opener, QLHttpRequest& request,
                            const std::optional<std::string>& backTitle);
  // The wave-line picture for the device and layout.
  static std::optional<std::string> waveLineImage();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void resetViews() override;
  void setData();

  size_t numberOfRows(hostkit::TableView& table, size_t section) override;
  std::shared_ptr<hostkit::TableCell> cellForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;
  double heightForRow(hostkit::TableView& table, const hostkit::IndexPath& path) override;

  QLDict appealInfo = QLDict::object();
  std::vector<ql::TicketRow> dataArray;
  double alignmentWidth = 0;
  std::shared_ptr<hostkit::TableView> tableView;
  std::shared_ptr<hostkit::Label> accountLabel;
  std::shared_ptr<hostkit::ImageView> waveLineImageView;

 private:
  void setTableHeader();
};

#endif

#ifndef PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLUSERCENTERMAINVIEWCELL_H
#define PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLUSERCENTERMAINVIEWCELL_H

#include <memory>
#include <string>

#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/views/ViewController.h"
#include "platform_sdk/Model/UserCenterModel/QLUserCenterMainItem.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

// One row of the user-centre list: a title and, on the right, a disclosure
// arrow or, for the binding rows, the content with an orange badge.
class QLUserCenterMainViewCell : public hostkit::TableCell {
 public:
  static constexpr const char* kReuseIdentifier = "QLUserCenterMainViewCell";

  explicit QLUserCenterMainViewCell(const std::string& reuseIdentifier = kReuseIdentifier);
  void updateCell(const QLUserCenterMainItem& item);
  void layoutSubviews() override;

  std::shared_ptr<hostkit::Label> titleLabel;
  std::shared_ptr<hostkit::Label> contentLabel;
  std::shared_ptr<hostkit::Label> bindLabel;
  std::shared_ptr<hostkit::ImageView> arrowImageView;
  std::shared_ptr<QLOnePointLine> middleLine;
  // The owning screen, not held.
  std::weak_ptr<hostkit::ViewController> delegate;
  // A copy of the item shown, so nothing dangles when the list changes.
  QLUserCenterMainItem currentItem;
};

#endif

#ifndef PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLSERVICEFORMCELLS_H
#define PLATFORM_SDK_VIEW_UITABLEVIEWCELL_QLSERVICEFORMCELLS_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/foundation/Observable.h"
#include "hostkit/ui/containers/TableView.h"
#include "platform_sdk/View/QLHPGrowingTextView/QLHPGrowingTextView.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

// What the four rows of the customer-service form share: the caption with
// its required sign, and the bottom line (full width on the form's last row,
// whose reuse id holds "end"). The cells hold no form data.
class QLServiceCell : public hostkit::TableCell {
 public:
  explicit QLServiceCell(const std::string& reuseIdentifier);
  void layoutSubviews() override;

  std::shared_ptr<hostkit::Label> infoLabel;
  std::shared_ptr<hostkit::Label> requiredIconLabel;
  std::shared_ptr<QLOnePointLine> endLine;

  // The row height a value needs beside the caption when its label runs to
  // `valueRight`: the label's height (at least 34) plus 10.
  static double rowHeightForValue(const std::optional<std::string>& caption, bool required,
                                  const std::optional<std::string>& value, double valueRight);

 protected:
  // The caption ("   %@" with an orange "*" when required), as wide as its text.
  void setCaption(const std::optional<std::string>& text, bool required);
  // A label for the row's value, at (0, 5), 0 x 34, as many lines as it needs.
  static std::shared_ptr<hostkit::Label> makeValueLabel();
  // Places the value label from 10 points right of the caption to `width`,
  // lets it grow (never shrink) to the value's height and sets the text;
  // true when it grew.
  bool fillValueLabel(hostkit::Label& label, const std::optional<std::string>& value, double width);
};

// A text row: a growing text view that keeps its height while typing and
// refuses line breaks (Return ends the edit).
class QLServiceFormCell : public QLServiceCell {
 public:
  using ShowBlock = std::function<void(QLServiceFormCell& cell, bool began)>;

  explicit QLServiceFormCell(const std::string& reuseIdentifier);
  void setInfoLabelWithText(const std::optional<std::string>& text, double width, bool required);
  void setInputText(const std::optional<std::string>& text);
  void endEdit();
  // The form screen's editing flag: while some row is edited, only this
  // row's text view (if it is the edited one) takes touches. The
  // subscription ends when either the cell or the screen's flag dies.
  void observe(hostkit::Observable<bool>& screenIsEditing, std::weak_ptr<const void> screen);

  std::shared_ptr<QLHPGrowingTextView> inputView;
  double currentHeight = 0;
  ShowBlock showBlock;
  bool isEditing = false;
  std::weak_ptr<const void> observer;

 private:
  void wire();
  hostkit::Observable<bool>::Subscription subscription_;
};

// A dropdown row: the chosen option (or the prompt) and an open-list arrow.
class QLServiceDropdownFormCell : public QLServiceCell {
 public:
  explicit QLServiceDropdownFormCell(const std::string& reuseIdentifier);
  void setInfo(const std::optional<std::string>& info, const std::optional<std::string>& value, double width,
               bool required);
  void layoutSubviews() override;
  // The height of a row of this width showing the value.
  static double heightForValue(const std::optional<std::string>& info, const std::optional<std::string>& value,
                               double width, bool required);

  std::shared_ptr<hostkit::Label> valueLabel;
  std::shared_ptr<hostkit::ImageView> actionIcon;
  double cellHeight = 44;
};

// An attachment row: the uploaded file's name (or the prompt).
class QLServiceUploadFileCell : public QLServiceCell {
 public:
  explicit QLServiceUploadFileCell(const std::string& reuseIdentifier);
  void setInfo(const std::optional<std::string>& info, const std::optional<std::string>& value, double width,
               bool required);
  static double heightForValue(const std::optional<std::string>& info, const std::optional<std::string>& value,
                               double width, bool required);

  std::shared_ptr<hostkit::Label> valueLabel;
};

// A date-and-time row: two buttons that show the values and open the pickers.
class QLServiceDatetimeCell : public QLServiceCell {
 public:
  using SelectBlock = std::function<void(QLServiceDatetimeCell& cell, bool isDate)>;

  explicit QLServiceDatetimeCell(const std::string& reuseIdentifier);
  void setInfo(const std::optional<std::string>& info, const std::optional<std::string>& date,
               const std::optional<std::string>& time, double width, bool required);
  void updateDate(const std::optional<std::string>& date);
  void updateTime(const std::optional<std::string>& time);

  std::shared_ptr<hostkit::Button> dateButton;
  std::shared_ptr<hostkit::Button> timeButton;
  SelectBlock selectBlock;
};

#endif

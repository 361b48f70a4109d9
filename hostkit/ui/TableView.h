#ifndef HOSTKIT_UI_TABLEVIEW_H
#define HOSTKIT_UI_TABLEVIEW_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/Controls.h"

namespace hostkit {

enum class CellSelectionStyle { None, Blue, Gray };

// One row of a table: a text label and whatever content views the row adds.
class TableCell : public View {
 public:
  TableCell();
  std::string className() const override { return "TableCell"; }
  Label& textLabel() { return *label_; }
  const Label& textLabel() const { return *label_; }
  CellSelectionStyle selectionStyle() const { return selection_; }
  void setSelectionStyle(CellSelectionStyle style) { selection_ = style; }
  // Tapping a row selects it.
  void setOnSelect(std::function<void()> select) { onSelect_ = std::move(select); }
  void tapped() override;

 private:
  std::shared_ptr<Label> label_;
  CellSelectionStyle selection_ = CellSelectionStyle::Blue;
  std::function<void()> onSelect_;
};

// Rows in sections, laid out top to bottom. The table's owner supplies
// the cells; `willDisplayCell` runs before each is shown.
class TableView : public View {
 public:
  static constexpr double kRowHeight = 44;
  static constexpr double kHeaderHeight = 28;
  using WillDisplay = std::function<void(TableCell&, size_t section, size_t row)>;
  using CellSource = std::function<std::vector<std::vector<std::shared_ptr<TableCell>>>()>;

  using View::View;
  std::string className() const override { return "TableView"; }

  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  void setCellSource(CellSource source) { source_ = std::move(source); }
  void setSectionTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }
  void setWillDisplayCell(WillDisplay hook) { willDisplay_ = std::move(hook); }
  // Builds the rows again from the source.
  void reloadData();
  int reloadCount() const { return reloads_; }

 private:
  bool bounces_ = true;
  CellSource source_;
  std::vector<std::string> titles_;
  WillDisplay willDisplay_;
  int reloads_ = 0;
};

}  // namespace hostkit

#endif

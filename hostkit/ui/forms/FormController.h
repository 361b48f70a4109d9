#ifndef HOSTKIT_UI_FORMS_FORMCONTROLLER_H
#define HOSTKIT_UI_FORMS_FORMCONTROLLER_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/forms/FormDescription.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/ViewController.h"

namespace hostkit {

// Shows a form as a table (one row per element) and reads its values back.
// Subclasses style it through the hooks and answer its buttons.
class FormController : public ViewController {
 public:
  using Factory = std::function<std::shared_ptr<FormController>(FormRoot)>;

  // The root's title is the controller's title, which a navigation bar shows.
  explicit FormController(FormRoot root) : root_(std::move(root)) { setTitle(root_.title); }

  // The controller the root names (a plain form for an unknown name).
  static std::shared_ptr<FormController> controllerForRoot(FormRoot root);
  static void registerControllerClass(const std::string& name, Factory factory);

  const FormRoot& root() const { return root_; }
  // Keyed entry texts and boolean values, in form order.
  nlohmann::ordered_json fetchValues() const;

  // The busy display: the form shows it and ignores taps while loading.
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }

  TableView* tableView() const { return table_.get(); }

  // Hooks.
  virtual void setQuickDialogTableView(TableView& /*table*/) {}
  virtual void cellWillAppear(TableCell& /*cell*/, const FormElement& /*element*/) {}
  // A button named this controller operation.
  virtual void performControllerAction(const std::string& /*action*/, const FormElement& /*button*/) {}

 protected:
  std::shared_ptr<View> loadView() override;

 private:
  struct Row {
    const FormElement* element;
    std::shared_ptr<TableCell> cell;
    std::shared_ptr<EditableText> entry;  // entries
    std::shared_ptr<Button> toggle;       // booleans
  };
  std::vector<std::vector<std::shared_ptr<TableCell>>> makeCells();
  Row makeRow(const FormElement& element);
  void collect(const FormRoot& root, nlohmann::ordered_json& values) const;

  FormRoot root_;
  std::shared_ptr<TableView> table_;
  std::vector<Row> rows_;
  std::map<const FormRoot*, std::weak_ptr<FormController>> nested_;
  std::shared_ptr<View> busy_;
  bool loading_ = false;
};

}  // namespace hostkit

#endif

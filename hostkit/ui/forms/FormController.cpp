/*
 * Turns a form description into table cells and gathers the entered values back into JSON.
 * loadView builds the table, whose cell source calls makeCells; that fills rows_, which ties each
 * description element to its live controls. collect reads those controls and goes down into nested
 * forms through nested_. Rows are matched by element address, so the sections and elements in
 * root_ must stay where they are while rows_ is in use.
 */
#include "hostkit/ui/forms/FormController.h"

#include "hostkit/ui/containers/NavigationController.h"

namespace hostkit {
namespace {

std::map<std::string, FormController::Factory>& factories() {
  // Local to the function so that the table exists at its first use, even when a registration runs
  // during the static initialisation of another source file.
  static std::map<std::string, FormController::Factory> table;
  return table;
}

}  // namespace

std::shared_ptr<FormController> FormController::controllerForRoot(FormRoot root) {
  auto it = factories().find(root.controllerName);
  if (it != factories().end()) return it->second(std::move(root));
  return std::make_shared<FormController>(std::move(root));
}

void FormController::registerControllerClass(const std::string& name, Factory factory) {
  // A later registration under the same name replaces the earlier one.
  factories()[name] = std::move(factory);
}

std::shared_ptr<View> FormController::loadView() {
  auto view = ViewController::loadView();
  table_ = std::make_shared<TableView>(view->bounds());
  setQuickDialogTableView(*table_);
  table_->setCellSource([this] { return makeCells(); });
  // The lambda is called on the spot, so the titles are a snapshot taken once, while the cell
  // source above stays a callback.
  table_->setSectionTitles([this] {
    std::vector<std::string> titles;
    for (const auto& section : root_.sections) titles.push_back(section.title);
    return titles;
  }());
  table_->setWillDisplayCell([this](TableCell& cell, size_t, size_t) {
    for (const auto& row : rows_)
      if (row.cell.get() == &cell) cellWillAppear(cell, *row.element);
  });
  view->addSubview(table_);
  // setLoading may have been called before there was a view, so the first hidden state comes from
  // loading_.
  busy_ = std::make_shared<View>(view->bounds());
  busy_->setHidden(!loading_);
  view->addSubview(busy_);
  table_->reloadData();
  return view;
}

// The row stores the element's address and the select actions capture it by reference, so
// `element` must be one stored in root_, not a temporary.
FormController::Row FormController::makeRow(const FormElement& element) {
  Row row{&element, std::make_shared<TableCell>(), nullptr, nullptr};
  row.cell->textLabel().setText(element.title);
  const Rect content{150, 0, 160, TableView::kRowHeight};
  switch (element.kind) {
    case FormElement::Kind::Label: {
      auto value = std::make_shared<Label>(content);
      value->setText(element.text);
      row.cell->addSubview(value);
      break;
    }
    case FormElement::Kind::Entry: {
      auto field = std::make_shared<TextField>(content);
      field->setText(element.text);
      field->setPlaceholder(element.placeholder);
      field->setSecure(element.secure);
      row.entry = field;
      row.cell->addSubview(field);
      break;
    }
    case FormElement::Kind::Boolean: {
      auto toggle = std::make_shared<Button>(content);
      toggle->setTitle(element.on ? "ON" : "OFF");
      // The title is the toggle's whole state: makeCells copies it on a reload and collect
      // compares it with "ON", so these words must change together.
      toggle->addTarget([](Button& b) { b.setTitle(b.title() == "ON" ? "OFF" : "ON"); });
      row.toggle = toggle;
      row.cell->addSubview(toggle);
      break;
    }
    case FormElement::Kind::Button:
      row.cell->setOnSelect([this, &element] { performControllerAction(element.controllerAction, element); });
      break;
    case FormElement::Kind::Root:
      row.cell->setOnSelect([this, &element] {
        auto child = controllerForRoot(*element.root);
        // Held weakly, so this entry does not keep the child alive; collect goes back to the
        // description once the child is gone.
        nested_[element.root.get()] = child;
        if (NavigationController* navigation = navigationController()) navigation->pushViewController(child, true);
      });
      break;
  }
  return row;
}

std::vector<std::vector<std::shared_ptr<TableCell>>> FormController::makeCells() {
  // A reload keeps what the user entered.
  std::vector<Row> previous;
  // The swap empties rows_ for the new cells while `previous` keeps the old controls alive until
  // their contents are copied.
  previous.swap(rows_);
  std::vector<std::vector<std::shared_ptr<TableCell>>> sections;
  for (const auto& section : root_.sections) {
    sections.emplace_back();
    for (const auto& element : section.elements) {
      Row row = makeRow(element);
      for (const auto& old : previous) {
        if (old.element != &element) continue;
        // The same element means the same kind, so a row with an old entry has a new one too.
        if (old.entry) row.entry->setText(old.entry->text());
        if (old.toggle) row.toggle->setTitle(old.toggle->title());
      }
      rows_.push_back(row);
      sections.back().push_back(row.cell);
    }
  }
  return sections;
}

// Nested forms write into the same flat object, so for a repeated key the last value wins.
void FormController::collect(const FormRoot& root, nlohmann::ordered_json& values) const {
  for (const auto& section : root.sections) {
    for (const auto& element : section.elements) {
      // Stays null before the cells are made, and for the elements of a nested root that has no
      // live controller; the description's own value is then used.
      const Row* shown = nullptr;
      for (const auto& row : rows_)
        if (row.element == &element) shown = &row;
      if (element.kind == FormElement::Kind::Root) {
        auto child = nested_.count(element.root.get()) ? nested_.at(element.root.get()).lock() : nullptr;
        // The child got its root by value, so its elements have other addresses than those in
        // *element.root. It has to walk its own root_ for its rows to be found.
        if (child)
          child->collect(child->root_, values);
        else
          collect(*element.root, values);
        continue;
      }
      if (element.key.empty()) continue;
      if (element.kind == FormElement::Kind::Entry)
        values[element.key] = shown && shown->entry ? shown->entry->text() : element.text;
      else if (element.kind == FormElement::Kind::Boolean)
        values[element.key] = shown && shown->toggle ? shown->toggle->title() == "ON" : element.on;
    }
  }
}

nlohmann::ordered_json FormController::fetchValues() const {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  collect(root_, values);
  return values;
}

void FormController::setLoading(bool loading) {
  loading_ = loading;
  if (busy_) busy_->setHidden(!loading);
}

}  // namespace hostkit

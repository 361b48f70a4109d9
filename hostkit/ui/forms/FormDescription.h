#ifndef HOSTKIT_UI_FORMS_FORMDESCRIPTION_H
#define HOSTKIT_UI_FORMS_FORMDESCRIPTION_H

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hostkit {

struct FormRoot;

// One element of a form (schema in FORMS.md beside this file).
struct FormElement {
  enum class Kind { Label, Entry, Boolean, Button, Root };
  Kind kind = Kind::Label;
  std::string key;         // "" for an element whose value is not collected
  std::string title;
  std::string text;        // label value, entry text
  std::string placeholder; // entry
  bool secure = false;     // entry
  bool on = false;         // boolean
  std::string controllerAction;  // button: the controller operation it names
  std::shared_ptr<FormRoot> root;  // nested root
};

struct FormSection {
  std::string title;
  std::vector<FormElement> elements;
};

struct FormRoot {
  std::string title;
  std::string controllerName;  // the controller class the form asks for
  std::vector<FormSection> sections;
};

// Reads a form description. What is not a description (or any part of one
// that is not) is left out, so a bad description gives an empty form. Nested
// roots deeper than kMaxFormDepth are left out.
constexpr int kMaxFormDepth = 8;
FormRoot readFormDescription(const nlohmann::ordered_json& description);

}  // namespace hostkit

#endif

/*
 * Reads a JSON form description into FormRoot, FormSection and FormElement values without
 * reporting errors. readRoot walks the sections and their elements, and readElement calls back
 * into readRoot for a nested root, with `depth` counting the nesting. A field of the wrong type
 * reads as if it were missing, so one bad field does not lose the rest of the form.
 */
#include "hostkit/ui/forms/FormDescription.h"

namespace hostkit {
namespace {

using Json = nlohmann::ordered_json;

std::string text(const Json& object, const char* key) {
  // find is used because operator[] on a const object must not be given a missing key.
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// Only a JSON true counts: the number 1 or the string "true" gives false.
bool boolean(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

FormRoot readRoot(const Json& description, int depth);

bool readElement(const Json& item, int depth, FormElement& element) {
  if (!item.is_object()) return false;
  static const std::pair<const char*, FormElement::Kind> kinds[] = {
      {"label", FormElement::Kind::Label},     {"entry", FormElement::Kind::Entry},
      {"boolean", FormElement::Kind::Boolean}, {"button", FormElement::Kind::Button},
      {"root", FormElement::Kind::Root},
  };
  std::string type = text(item, "type");
  bool known = false;
  for (const auto& kind : kinds) {
    if (type == kind.first) {
      element.kind = kind.second;
      known = true;
    }
  }
  if (!known) return false;
  element.key = text(item, "key");
  element.title = text(item, "title");
  element.text = text(item, "text");
  element.placeholder = text(item, "placeholder");
  element.secure = boolean(item, "secure");
  element.on = boolean(item, "value");
  element.controllerAction = text(item, "controllerAction");
  if (element.kind == FormElement::Kind::Root) {
    // The outermost form has depth 0, so a root element met at depth 7 is read as depth 8 and one
    // met at depth 8 is dropped. This also bounds the recursion.
    if (depth >= kMaxFormDepth) return false;
    element.root = std::make_shared<FormRoot>(readRoot(item, depth + 1));
  }
  return true;
}

FormRoot readRoot(const Json& description, int depth) {
  FormRoot root;
  if (!description.is_object()) return root;
  root.title = text(description, "title");
  root.controllerName = text(description, "controllerName");
  auto sections = description.find("sections");
  if (sections == description.end() || !sections->is_array()) return root;
  for (const auto& item : *sections) {
    if (!item.is_object()) continue;
    FormSection section;
    section.title = text(item, "title");
    auto elements = item.find("elements");
    if (elements != item.end() && elements->is_array()) {
      for (const auto& value : *elements) {
        // A fresh element for each value, as readElement may fill part of it before returning
        // false.
        FormElement element;
        if (readElement(value, depth, element)) section.elements.push_back(std::move(element));
      }
    }
    root.sections.push_back(std::move(section));
  }
  return root;
}

}  // namespace

FormRoot readFormDescription(const nlohmann::ordered_json& description) { return readRoot(description, 0); }

}  // namespace hostkit

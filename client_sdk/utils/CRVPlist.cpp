/*
 * Loads the configuration property list as an ordered JSON dictionary and renders a copy for
 * logging. toDict converts the parsed tree recursively, and the reader falls back to an empty
 * object, so callers can look up keys without checking for failure.
 */
#include "client_sdk/utils/CRVPlist.h"

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/PropertyList.h"
#include "hostkit/foundation/SystemLog.h"

namespace {

CRVDict toDict(const hostkit::PlistValue& value) {
  using Type = hostkit::PlistValue::Type;
  switch (value.type) {
    case Type::Dictionary: {
      CRVDict map = CRVDict::object();
      for (const auto& entry : value.entries) map[entry.first] = toDict(entry.second);
      return map;
    }
    case Type::Array: {
      CRVDict list = CRVDict::array();
      for (const auto& item : value.items) list.push_back(toDict(item));
      return list;
    }
    case Type::Integer: return value.integer;
    case Type::Real:
    // A date becomes a plain number, indistinguishable from a real once converted.
    case Type::Date: return value.real;
    case Type::Boolean: return value.boolean;
    // Raw bytes need not be valid UTF-8; crvJsonText replaces invalid sequences when such a value
    // is printed.
    case Type::Data: return std::string(value.data.begin(), value.data.end());
    case Type::String: break;
  }
  return value.text;
}

}  // namespace

CRVDict crvReadConfigurationFile() {
  const std::string path = hostkit::Bundle::mainBundle().pathForResource("crvList.plist", "CRVResourse.bundle");
  hostkit::PlistValue root;
  std::string error;
  if (path.empty() || !hostkit::readPropertyListFile(path, root, &error) ||
      root.type != hostkit::PlistValue::Type::Dictionary) {
    hostkit::systemLog("crvList.plist unreadable: %s", path.empty() ? "missing" : error.c_str());
    return CRVDict::object();
  }
  return toDict(root);
}

std::string urlData(const CRVDict& configuration) {
  // Blanking works on a copy, so the caller's configuration keeps its key.
  CRVDict shown = configuration;
  if (shown.is_object() && shown.contains("APP_KEY")) shown["APP_KEY"] = "";
  return crvJsonText(shown);
}

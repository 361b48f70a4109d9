/*
 * Reads and writes property-list dictionaries in the Documents folder, with every path made by the
 * same function. Both directions refuse a root that is not a dictionary.
 */
#include "platform_sdk/Model/QLFileManage/QLFileManage.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "hostkit/foundation/AtomicFileWriter.h"
#include "hostkit/foundation/Bundle.h"

std::string QLFileManage::getApplicationDataFilePath(const std::string& name) {
  return hostkit::Bundle::mainBundle().documentsPath() + "/" + name;
}

bool QLFileManage::applicationDataFileExistsAtPath(const std::string& name) {
  std::error_code error;
  // The error_code form does not throw on a file system error; such a path counts as not existing.
  return std::filesystem::exists(getApplicationDataFilePath(name), error);
}

std::optional<hostkit::PlistValue> QLFileManage::readApplicationData(const std::string& name) {
  hostkit::PlistValue root;
  if (!hostkit::readPropertyListFile(getApplicationDataFilePath(name), root)) return std::nullopt;
  if (root.type != hostkit::PlistValue::Type::Dictionary) return std::nullopt;
  return root;
}

bool QLFileManage::writeApplicationData(const hostkit::PlistValue& dictionary, const std::string& name) {
  if (dictionary.type != hostkit::PlistValue::Type::Dictionary) return false;
  std::string xml;
  // The whole text is built in memory first, so a dictionary that cannot be serialized leaves the
  // existing file untouched.
  if (!hostkit::writePropertyListXml(dictionary, xml)) return false;
  return hostkit::writeFileAtomically(getApplicationDataFilePath(name), xml.data(), xml.size(),
                                      S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

#ifndef HOSTKIT_FOUNDATION_BUNDLE_H
#define HOSTKIT_FOUNDATION_BUNDLE_H

#include <map>
#include <string>

namespace hostkit {

// The application bundle in place of the phone's: a read-only resource
// folder, the writable Documents folder and the bundle's info values. The
// launcher (or a test) points the folders where it wants them.
class Bundle {
 public:
  static Bundle& mainBundle();

  // Absolute (a relative path given is taken from the working folder), without
  // a trailing slash.
  const std::string& resourcePath() const { return resourcePath_; }
  void setResourcePath(const std::string& path);

  // Absolute as the resource folder; created on first use when missing.
  std::string documentsPath();
  void setDocumentsPath(const std::string& path);

  // Path of a resource below the resource folder, or "" when no such file.
  std::string pathForResource(const std::string& name, const std::string& directory) const;

  // Info dictionary values ("CFBundleIdentifier", "CFBundleVersion", ...); "" when absent.
  std::string infoValue(const std::string& key) const;
  void setInfoValue(const std::string& key, const std::string& value);
  // The info dictionary the application ships with, given once at launch by
  // the application; it replaces the current values.
  void setShippedInfo(std::map<std::string, std::string> info);

  // Back to the defaults and the shipped info (tests).
  void resetForTests();

 private:
  Bundle();

  std::string resourcePath_;
  std::string documentsPath_;
  std::map<std::string, std::string> info_;
  std::map<std::string, std::string> shippedInfo_;
};

}  // namespace hostkit

#endif

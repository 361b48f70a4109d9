#ifndef CLASSES_VLTONSDICTIONARY_H
#define CLASSES_VLTONSDICTIONARY_H

#include <string>

#include "crane2d/cocoa/CCObject.h"
#include "hostkit/services/AnalyticsClient.h"

// The property map the scripts fill before handing it to the analytics
// agent: text keys to texts, integers or floats; a key set again keeps the
// later value in its first place.
class VLToNSDictionary : public crane2d::CCObject {
 public:
  static VLToNSDictionary* create();

  void setObject(const std::string& key, const std::string& value);
  void setObject(const std::string& key, int value);
  void setObject(const std::string& key, float value);

  const hostkit::AnalyticsProperties& properties() const { return m_properties; }

 private:
  void store(const std::string& key, hostkit::AnalyticsValue value);

  hostkit::AnalyticsProperties m_properties;
};

#endif

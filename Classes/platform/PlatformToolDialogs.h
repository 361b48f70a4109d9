#ifndef CLASSES_PLATFORM_PLATFORMTOOLDIALOGS_H
#define CLASSES_PLATFORM_PLATFORMTOOLDIALOGS_H

#include <string>

#include "hostkit/ui/alerts/Alert.h"

// The action entry's native login and registration dialogs. Each delegate
// lives as long as its dialog and sends the scripts one answer when the
// dialog is dismissed.
class PlatformToolLoginDelegate {
 public:
  void alertViewDidDismiss(hostkit::AlertView& alert, int buttonIndex);
  bool textFieldShouldReturn(hostkit::TextField& field) { return field.resignFirstResponder(); }
};

class PlatformToolRegisterDelegate {
 public:
  void alertViewDidDismiss(hostkit::AlertView& alert, int buttonIndex);
  bool textFieldShouldReturn(hostkit::TextField& field) { return field.resignFirstResponder(); }
};

void showPlatformToolLogin(const std::string& username, const std::string& password);
void showPlatformToolRegister(const std::string& username, const std::string& password1,
                              const std::string& password2);

#endif

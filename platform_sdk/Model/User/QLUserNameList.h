#ifndef PLATFORM_SDK_MODEL_USER_QLUSERNAMELIST_H
#define PLATFORM_SDK_MODEL_USER_QLUSERNAMELIST_H

#include <string>

#include "platform_sdk/Utils/QLJson.h"

// The remembered accounts in the keychain item "user_name_list": JSON text
// of an array of {"username": name}, oldest first.
class QLUserNameList {
 public:
  // The stored list; an empty array when there is none or it is not a list.
  static QLDict load();
  // Puts the name last, dropping every earlier record of it, so each name is
  // held once and the newest sign-in comes last.
  static void remember(const std::string& name);
  // Drops every record of the name.
  static void forget(const std::string& name);
};

#endif

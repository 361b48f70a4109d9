#ifndef PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERCENTERMAINITEM_H
#define PLATFORM_SDK_MODEL_USERCENTERMODEL_QLUSERCENTERMAINITEM_H

#include <string>

// One row of the user-centre list.
struct QLUserCenterMainItem {
  std::string title;
  std::string content;
  std::string type;
  bool isEnd = false;
};

#endif

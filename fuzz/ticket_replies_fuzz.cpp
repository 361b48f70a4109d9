// The ticket page and ticket detail readers on arbitrary replies: a page
// holds records only when it arrived, and a detail record gives at most the
// four rows, captions in their fixed order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_sdk/Controller/ServiceSupport/MyService/QLTicketReplies.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QLDict reply = QLBase::jsonValueWithJson(std::string(reinterpret_cast<const char*>(data), size));
  const ql::TicketPage page = ql::readTicketPage(reply);
  if (!page.arrived && !page.appeals.empty()) __builtin_trap();
  for (const QLDict& record : page.appeals) {
    for (const char* key : {"id", "appealcode", "type", "status"}) QLUtility::safeString(record, key);
    ql::recordFlag(record, "if_gamer_view");
  }
  QLUtility::safeString(reply, "errMsg");
  const QLDict appeal = QLUtility::safeObject(reply, "appeal").value_or(reply);
  static const std::string kOrder[] = {"工单号", "状态", "问题描述", "处理结果"};
  size_t next = 0;
  for (const ql::TicketRow& row : ql::ticketDetailRows(appeal)) {
    while (next < 4 && kOrder[next] != row.first) ++next;
    if (next == 4) __builtin_trap();
    ++next;
  }
  return 0;
}

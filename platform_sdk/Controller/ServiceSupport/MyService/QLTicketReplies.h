#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLTICKETREPLIES_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_MYSERVICE_QLTICKETREPLIES_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform_sdk/Controller/ServiceSupport/QLServiceReplies.h"
#include "platform_sdk/Utils/QLJson.h"

// How the ticket screens read the customer-service server's replies.
namespace ql {

// A record's flag field; a missing or null value is false.
bool recordFlag(const QLDict& record, const std::string& key);

// One page of the ticket list: its records ("appeals", in the server's
// order) when "result" is true; nothing arrived otherwise.
struct TicketPage {
  bool arrived = false;
  std::vector<QLDict> appeals;
};
TicketPage readTicketPage(const QLDict& reply);

// The ticket's detail rows, caption and value text, for the fields present:
// "工单号", "状态", "问题描述", "处理结果" in that order.
using TicketRow = std::pair<std::string, std::string>;
std::vector<TicketRow> ticketDetailRows(const QLDict& appeal);

}  // namespace ql

#endif

/*
 * Reads ticket records out of server replies for the ticket screens, treating absent fields as
 * empty values rather than errors.
 */
#include "platform_sdk/Controller/ServiceSupport/MyService/QLTicketReplies.h"

#include "platform_sdk/Utils/QLBoolText.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

bool recordFlag(const QLDict& record, const std::string& key) {
  const std::optional<std::string> text = QLUtility::safeString(record, key);
  return text && boolValueOfText(*text);
}

TicketPage readTicketPage(const QLDict& reply) {
  TicketPage page;
  if (!serviceSucceeded(reply)) return page;
  // Set before the list is looked at, so a successful reply whose "appeals" is missing or no array
  // counts as an arrived page with no records. That keeps an empty page distinct from a failed
  // one.
  page.arrived = true;
  const QLDict appeals = QLUtility::safeObject(reply, "appeals").value_or(QLDict::array());
  if (appeals.is_array()) page.appeals.assign(appeals.begin(), appeals.end());
  return page;
}

std::vector<TicketRow> ticketDetailRows(const QLDict& appeal) {
  static const std::pair<const char*, const char*> kFields[] = {
      {"工单号", "appealcode"}, {"状态", "status"}, {"问题描述", "description"}, {"处理结果", "result"}};
  std::vector<TicketRow> rows;
  rows.reserve(5);
  for (const auto& [caption, key] : kFields)
    if (auto value = QLUtility::safeString(appeal, key)) rows.emplace_back(caption, *value);
  return rows;
}

}  // namespace ql

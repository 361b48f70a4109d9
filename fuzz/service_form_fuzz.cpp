// A customer-service form description from an arbitrary reply: the dropdown
// chain always ends without repeating a field, and the form builds every row
// whatever the records hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

// Parses the input as one reply and checks the form built from it at two levels. First the
// dropdown chain is worked out from the field records alone and tested for repeats and length.
// Then a whole form is given the same records, shown and scrolled row by row, and it must arrive
// at the same chain.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QLDict reply = QLBase::jsonValueWithJson(std::string(reinterpret_cast<const char*>(data), size));
  const QLDict fields = QLUtility::safeObject(reply, "form_fields").value_or(QLDict::array());
  QLDict captions;
  const std::vector<std::string> chain = QLServiceFormViewController::dropdownChain(fields, captions);
  for (auto name = chain.begin(); name != chain.end(); ++name)
    if (std::find(name + 1, chain.end(), *name) != chain.end()) __builtin_trap();
  // One name more than there are records is allowed; fields that are not an array count as none,
  // so the chain may then hold one name at most.
  if (chain.size() > (fields.is_array() ? fields.size() : 0) + 1) __builtin_trap();

  auto form = std::make_shared<QLServiceFormViewController>();
  form->formFields = fields;
  form->gameServers = QLUtility::safeObject(reply, "game_servers").value_or(QLDict::array());
  form->topTitle = QLServiceFormViewController::titleForFormType(QLUtility::safeString(reply, "id").value_or(""));
  form->view();
  form->viewWillAppear(false);
  if (form->dropdownInfoArray != chain) __builtin_trap();
  hostkit::TableView& table = *form->formTable;
  // The cap of 64 rows bounds the time spent on a reply that yields a very long table.
  for (size_t row = 0; row < table.numberOfRows(0) && row < 64; ++row) {
    table.scrollToRow(hostkit::IndexPath{0, row}, hostkit::ScrollPosition::Middle, false);
    if (table.rectForRow(hostkit::IndexPath{0, row}).height < 44) __builtin_trap();
  }
  form->viewWillDisappear(false);
  return 0;
}

// The client SDK's reply reader and model filler: any bytes become a model
// (result 0 and empty data for what is no JSON object), and the filler takes
// any JSON value into typed fields of every kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client_sdk/model/CRVBaseModel.h"
#include "client_sdk/utils/CRVModelFiller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto model = CRVBaseModel::fromReply(bytes);
  if (!model->data.is_object()) __builtin_trap();

  struct Record {
    std::int64_t ID = 0, small = 0;
    std::int32_t count = 0;
    bool flag = false;
    double ratio = 0;
    std::string text;
    CRVDict list, map;
  } record;
  const std::vector<CRVField> fields = {
      crvInt64Field("_ID", record.ID),        crvIntegerField("_small", "s", record.small, -32768, 32767),
      crvInt32Field("_count", record.count),  crvBoolField("_flag", record.flag),
      crvDoubleField("_ratio", record.ratio), crvTextField("_text", record.text),
      crvListField("_list", record.list),     crvDictField("_map", record.map),
  };
  const CRVDict parsed = CRVDict::parse(bytes, nullptr, false);
  crvSetValues(fields, parsed.is_discarded() ? nullptr : &parsed);
  crvSetValues(fields, &model->data);
  if (record.small < -32768 || record.small > 32767) __builtin_trap();
  return 0;
}

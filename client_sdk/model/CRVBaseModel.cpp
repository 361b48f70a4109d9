/*
 * Builds reply models from a dictionary or raw bytes, both through the list from fields(), so a
 * member left out of that list is not filled.
 */
#include "client_sdk/model/CRVBaseModel.h"

std::vector<CRVField> CRVBaseModel::fields() {
  return {crvInt32Field("_result", result), crvDictField("_data", data), crvTextField("_descriptions", descriptions)};
}

std::shared_ptr<CRVBaseModel> CRVBaseModel::expertSubjectWithDictionary(const CRVDict* dictionary) {
  auto model = std::make_shared<CRVBaseModel>();
  crvSetValues(model->fields(), dictionary);
  return model;
}

std::shared_ptr<CRVBaseModel> CRVBaseModel::fromReply(const std::string& bytes) {
  // Parsing does not throw; a failed parse and a valid non-object such as [1] both become null
  // below.
  const CRVDict parsed = CRVDict::parse(bytes, nullptr, false);
  return expertSubjectWithDictionary(parsed.is_object() ? &parsed : nullptr);
}

#ifndef CLIENT_SDK_MODEL_CRVBASEMODEL_H
#define CLIENT_SDK_MODEL_CRVBASEMODEL_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_sdk/utils/CRVModelFiller.h"

// A server reply: "result" (10000 is success), "data" and "descriptions".
class CRVBaseModel {
 public:
  static constexpr std::int32_t kSuccess = 10000;

  // A new model filled from the dictionary (null: every field its default).
  static std::shared_ptr<CRVBaseModel> expertSubjectWithDictionary(const CRVDict* dictionary);
  // A model from reply bytes; bytes that are no JSON object give result 0,
  // empty data and empty descriptions.
  static std::shared_ptr<CRVBaseModel> fromReply(const std::string& bytes);

  std::int32_t result = 0;
  CRVDict data = CRVDict::object();
  std::string descriptions;

  std::vector<CRVField> fields();
};

#endif

/*
 * Fills a model's members from a JSON dictionary through a list of field descriptions. The
 * crv...Field functions bind a member by reference to a conversion, and crvSetValues looks up each
 * key and passes the value found, or the type's default, to that conversion. The bound members
 * must therefore outlive the field list. A conversion that rejects a value leaves the member as it
 * was.
 */
#include "client_sdk/utils/CRVModelFiller.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "hostkit/foundation/SystemLog.h"

namespace {

// Gives no result for lists, dictionaries and null, which callers take as "leave the field alone".
// Text is read up to the first character that does not fit, so "12abc" gives 12.
std::optional<double> numberOf(const CRVDict& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    errno = 0;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE || !std::isfinite(number)) return 0.0;  // text without a number reads 0
    return number;
  }
  return std::nullopt;
}

std::optional<std::int64_t> integerOf(const CRVDict& value, std::int64_t min, std::int64_t max) {
  // Integers are clamped without passing through double, which would round 9007199254740993 to
  // 9007199254740992.
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto n = value.get<std::uint64_t>();
      // The comparison is made unsigned, because a value above the signed 64-bit range would turn
      // negative if cast first.
      return n > static_cast<std::uint64_t>(max) ? max : static_cast<std::int64_t>(n);
    }
    const auto n = value.get<std::int64_t>();
    return n < min ? min : n > max ? max : n;
  }
  const std::optional<double> number = numberOf(value);
  if (!number) return std::nullopt;
  if (*number <= static_cast<double>(min)) return min;
  // As a double the largest int64 rounds up to 2^63, which does not fit the cast below; >= catches
  // it here. Fractions that pass are truncated, so 3.9 becomes 3.
  if (*number >= static_cast<double>(max)) return max;
  return static_cast<std::int64_t>(*number);
}

}  // namespace

std::optional<CRVDict> valueNormalWithType(const std::string& typeCode) {
  static const std::string numbers = "silqSILQfd";
  if (typeCode.size() == 1 && numbers.find(typeCode[0]) != std::string::npos) return CRVDict(0);
  if (typeCode == "B") return CRVDict(false);
  // The codes "c" and "C" default to text too; an integer field declared with one reads "" as 0,
  // then clamps it to its range.
  if (typeCode == "@\"NSString\"" || typeCode == "c" || typeCode == "C" || typeCode == "*") return CRVDict("");
  if (typeCode == "@\"NSArray\"") return CRVDict::array();
  if (typeCode == "@\"NSDictionary\"") return CRVDict::object();
  return std::nullopt;
}

std::string crvFieldKey(const std::string& fieldName) {
  // One underscore is dropped, so "_ID" becomes "ID" and then "id", while "__x" becomes "_x".
  std::string key = !fieldName.empty() && fieldName[0] == '_' ? fieldName.substr(1) : fieldName;
  return key == "ID" ? "id" : key;
}

void crvSetValues(const std::vector<CRVField>& fields, const CRVDict* dictionary) {
  for (const CRVField& field : fields) {
    const std::string key = crvFieldKey(field.name);
    hostkit::systemLog("name :%s", key.c_str());
    hostkit::systemLog("type : %s", field.typeCode.c_str());
    // A null member counts as absent and brings in the default, whereas a present value of the
    // wrong kind goes to assign, which may ignore it.
    const CRVDict* given = dictionary ? crvMember(*dictionary, key) : nullptr;
    std::optional<CRVDict> value;
    if (given) {
      value = *given;
      hostkit::systemLog("value : %s", crvTextOf(*given).c_str());
    } else {
      value = valueNormalWithType(field.typeCode);
    }
    if (value && field.assign) field.assign(*value);
  }
}

CRVField crvIntegerField(const std::string& name, const std::string& typeCode, std::int64_t& field, std::int64_t min,
                         std::int64_t max) {
  return CRVField{name, typeCode, [&field, min, max](const CRVDict& value) {
                    if (auto n = integerOf(value, min, max)) field = *n;
                  }};
}

CRVField crvInt32Field(const std::string& name, std::int32_t& field) {
  return CRVField{name, "i", [&field](const CRVDict& value) {
                    auto n = integerOf(value, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
                    // The clamp has already brought the number within 32 bits, so the cast loses
                    // nothing.
                    if (n) field = static_cast<std::int32_t>(*n);
                  }};
}

CRVField crvInt64Field(const std::string& name, std::int64_t& field) {
  return crvIntegerField(name, "q", field, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
}

CRVField crvBoolField(const std::string& name, bool& field) {
  return CRVField{name, "B", [&field](const CRVDict& value) {
                    // Any nonzero number is true, so "2" gives true; the text "true" holds no
                    // number and gives false.
                    if (auto n = numberOf(value)) field = *n != 0;
                  }};
}

CRVField crvDoubleField(const std::string& name, double& field) {
  return CRVField{name, "d", [&field](const CRVDict& value) {
                    if (auto n = numberOf(value)) field = *n;
                  }};
}

CRVField crvTextField(const std::string& name, std::string& field) {
  return CRVField{name, "@\"NSString\"", [&field](const CRVDict& value) {
                    if (value.is_string() || value.is_number() || value.is_boolean()) field = crvTextOf(value);
                  }};
}

CRVField crvDictField(const std::string& name, CRVDict& field) {
  return CRVField{name, "@\"NSDictionary\"", [&field](const CRVDict& value) {
                    if (value.is_object()) field = value;
                  }};
}

CRVField crvListField(const std::string& name, CRVDict& field) {
  return CRVField{name, "@\"NSArray\"", [&field](const CRVDict& value) {
                    if (value.is_array()) field = value;
                  }};
}

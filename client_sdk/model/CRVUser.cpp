#include "client_sdk/model/CRVUser.h"

CRVUser& CRVUser::currentUser() {
  static CRVUser* user = new CRVUser();  // lives for the process
  return *user;
}

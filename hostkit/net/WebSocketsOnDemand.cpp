// The libwebsockets calls the socket client makes, each handed on to
// libwebsockets opened on the first of them. The program does not link it: a
// launch that connects no socket never loads it, nor the TLS libraries it
// brings. A new libwebsockets call needs its line here (the link names the one
// missing).
#include <libwebsockets.h>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(websockets, "libwebsockets.so.17")

#define WEBSOCKETS_CALL(name, failed, ...) ON_DEMAND_CALL(websockets(), name, failed, __VA_ARGS__)
#define WEBSOCKETS_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(websockets(), name, __VA_ARGS__)

extern "C" {

void lws_set_log_level(int level, void (*emit)(int level, const char* line)) {
  WEBSOCKETS_CALL_VOID(lws_set_log_level, level, emit);
}
void lws_context_destroy(struct lws_context* context) { WEBSOCKETS_CALL_VOID(lws_context_destroy, context); }
struct lws_context* lws_create_context(const struct lws_context_creation_info* info) {
  WEBSOCKETS_CALL(lws_create_context, nullptr, info);
}
struct lws* lws_client_connect_via_info(const struct lws_client_connect_info* ccinfo) {
  WEBSOCKETS_CALL(lws_client_connect_via_info, nullptr, ccinfo);
}
void lws_sul_schedule(struct lws_context* ctx, int tsi, lws_sorted_usec_list_t* sul, sul_cb_t _cb, lws_usec_t _us) {
  WEBSOCKETS_CALL_VOID(lws_sul_schedule, ctx, tsi, sul, _cb, _us);
}
int lws_service(struct lws_context* context, int timeout_ms) { WEBSOCKETS_CALL(lws_service, -1, context, timeout_ms); }
void lws_sul_cancel(lws_sorted_usec_list_t* sul) { WEBSOCKETS_CALL_VOID(lws_sul_cancel, sul); }
void lws_cancel_service(struct lws_context* context) { WEBSOCKETS_CALL_VOID(lws_cancel_service, context); }
int lws_callback_on_writable(struct lws* wsi) { WEBSOCKETS_CALL(lws_callback_on_writable, -1, wsi); }
void lws_close_reason(struct lws* wsi, enum lws_close_status status, unsigned char* buf, size_t len) {
  WEBSOCKETS_CALL_VOID(lws_close_reason, wsi, status, buf, len);
}
int lws_write(struct lws* wsi, unsigned char* buf, size_t len, enum lws_write_protocol protocol) {
  WEBSOCKETS_CALL(lws_write, -1, wsi, buf, len, protocol);
}
int lws_is_first_fragment(struct lws* wsi) { WEBSOCKETS_CALL(lws_is_first_fragment, 0, wsi); }
int lws_is_final_fragment(struct lws* wsi) { WEBSOCKETS_CALL(lws_is_final_fragment, 0, wsi); }
size_t lws_remaining_packet_payload(struct lws* wsi) { WEBSOCKETS_CALL(lws_remaining_packet_payload, 0, wsi); }
void* lws_context_user(struct lws_context* context) { WEBSOCKETS_CALL(lws_context_user, nullptr, context); }
struct lws_context* lws_get_context(const struct lws* wsi) {
  WEBSOCKETS_CALL(lws_get_context, nullptr, wsi);
}

}  // extern "C"

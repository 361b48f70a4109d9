#ifndef PLATFORM_SDK_CONTROLLER_QLSCREENREPLIES_H
#define PLATFORM_SDK_CONTROLLER_QLSCREENREPLIES_H

#include <optional>
#include <string>

#include "hostkit/ui/views/View.h"
#include "platform_sdk/Model/NetWork/QLHttpRequest.h"

// How the account screens take a reply and speak to the player.
namespace ql {

// Hides every loading indicator over the view; false when the exchange
// brought no reply, which the screens pass over in silence.
bool replyArrived(hostkit::View& view, const QLHttpRequest& request);
bool succeeded(const QLDict& reply);
// A toast of the text alone.
void toast(const std::optional<std::string>& text);
// A toast of the reply's "description", or of the fallback without one (an
// empty description counts as none).
void toastDescription(const QLDict& reply, const std::optional<std::string>& fallback = std::nullopt);
// replyArrived, then true for a success; a refusal toasts its description,
// or the fallback without one.
bool replySucceeded(hostkit::View& view, const QLHttpRequest& request,
                    const std::optional<std::string>& fallback = std::nullopt);

}  // namespace ql

#endif

#ifndef HOSTKIT_UI_PAGETEXT_H
#define HOSTKIT_UI_PAGETEXT_H

#include <string>

namespace hostkit {

// The readable text of an HTML page, as a web view shows it without an HTML
// engine: tags dropped (with the contents of head, script and style), block
// ends and <br> as line breaks, runs of white space as one space, and the
// common character entities decoded.
std::string pageText(const std::string& html);

}  // namespace hostkit

#endif

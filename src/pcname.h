// The /pcname route: a WebSocket that tells the browser which workstation
// it is talking to.
#ifndef FERROLO_PCNAME_H_
#define FERROLO_PCNAME_H_

#include <memory>

#include "cors.h"
#include "http.h"

namespace ferrolo {

// Checks the WebSocket opening handshake (RFC 6455, version 13) and accepts
// requests without an Origin or with one `allowList` allows. A refusal is
// 400 (no "upgrade" token in Connection or no "websocket" in Upgrade), 405
// (method not GET), 400 (version not 13), 403 (origin not allowed) or 400
// (malformed key), checked in that order, with "Sec-Websocket-Version: 13"
// and the reason phrase as a plain-text body; it logs "ws upgrade failed:
// <reason>". An accepted request gets the host name as its reply: the
// server sends it at once and after every message received.
HttpHandler wsHandler(std::shared_ptr<const OriginAllowList> allowList);

}  // namespace ferrolo

#endif  // FERROLO_PCNAME_H_

// Browser access: the origin allow-list and the CORS layer around the router.
//
// The web application that sends print jobs runs in the clerk's browser and
// comes from another origin than the service. The CORS layer adds the
// headers that let the browser read the service's answers and answers every
// preflight request itself; the host-name socket (pcname.h) tests the
// Origin of its opening handshake against the same allow-list.
#ifndef FERROLO_CORS_H_
#define FERROLO_CORS_H_

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "http.h"

namespace ferrolo {

// The browser origins the service answers. Built once at start-up and only
// read afterwards, so request tasks share it without a lock.
class OriginAllowList {
 public:
  // Each text is trimmed of surrounding white space and empty ones are
  // skipped; "*" allows every origin, any other text is one origin compared
  // exactly (letter case and a trailing "/" count).
  explicit OriginAllowList(const std::vector<std::string>& origins);

  bool AllowsAny() const { return any_; }
  bool Allows(std::string_view origin) const;

 private:
  bool any_ = false;
  std::set<std::string, std::less<>> origins_;
};

std::shared_ptr<const OriginAllowList> MakeAllowList(
    const std::vector<std::string>& origins);

// Wraps `inner` (the router). For a request with an Origin it sets
// Access-Control-Allow-Origin ("*", or the Origin with "Vary: Origin" when
// the origin is listed; nothing for an origin that is not allowed) and, in
// every case, the allowed methods, headers and max age. OPTIONS is answered
// 204 with no body on every path without calling `inner`; every other
// request goes to `inner`, whether its origin is allowed or not.
HttpHandler corsMiddleware(std::shared_ptr<const OriginAllowList> allowList,
                           HttpHandler inner);

}  // namespace ferrolo

#endif  // FERROLO_CORS_H_

/*
 * Builds the origin allow-list from configured texts and wraps a handler so that requests carrying
 * an Origin get CORS headers before the wrapped handler runs. MakeAllowList yields the shared
 * read-only list that the wrapper's lambda captures, so every request it serves reads that one
 * list.
 */
#include "cors.h"

#include <utility>

#include "base/text.h"

namespace ferrolo {

OriginAllowList::OriginAllowList(const std::vector<std::string>& origins) {
  for (const std::string& entry : origins) {
    const std::string_view origin = text::TrimSpace(entry);
    if (origin.empty()) continue;
    if (origin == "*") {
      any_ = true;
    } else {
      origins_.emplace(origin);
    }
  }
}

bool OriginAllowList::Allows(std::string_view origin) const {
  // The set's transparent comparator lets the string_view be looked up without building a
  // std::string.
  return any_ || origins_.contains(origin);
}

std::shared_ptr<const OriginAllowList> MakeAllowList(
    const std::vector<std::string>& origins) {
  return std::make_shared<const OriginAllowList>(origins);
}

namespace {

void setCorsHeaders(const OriginAllowList& allowList, std::string_view origin,
                    HttpResponse& response) {
  // The wildcard answer is the same for every origin, so no Vary header is added here.
  if (allowList.AllowsAny()) {
    response.SetHeader("Access-Control-Allow-Origin", "*");
  } else if (allowList.Allows(origin)) {
    response.SetHeader("Access-Control-Allow-Origin", std::string(origin));
    response.SetHeader("Vary", "Origin");
  }
  // Sent to refused origins too: the browser decides on Allow-Origin alone.
  response.SetHeader("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
  response.SetHeader("Access-Control-Allow-Headers", "Content-Type, Authorization");
  response.SetHeader("Access-Control-Max-Age", "600");
}

}  // namespace

HttpHandler corsMiddleware(std::shared_ptr<const OriginAllowList> allowList,
                           HttpHandler inner) {
  return [allowList = std::move(allowList), inner = std::move(inner)](
             const HttpRequest& request, HttpResponse& response) {
    const std::string_view origin = request.Header("Origin");
    // Header returns "" for a missing Origin, so such requests get no CORS headers at all.
    if (!origin.empty()) setCorsHeaders(*allowList, origin, response);
    if (request.method == "OPTIONS") {
      response.status = 204;
      response.body.clear();
      return;
    }
    inner(request, response);
  };
}

}  // namespace ferrolo

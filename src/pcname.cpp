#include "pcname.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "platform/hostname.h"

namespace ferrolo {
namespace {

struct Refusal {
  int status;
  std::string reason;  // for the log
};

bool isToken(std::string_view s, std::string_view token) {
  if (s.size() != token.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != token[i]) return false;
  }
  return true;
}

// Whether any value of the header, read as a comma-separated token list,
// holds `token` (lower case; compared without regard to ASCII case).
bool hasToken(const HttpRequest& request, std::string_view header,
              std::string_view token) {
  for (std::string_view value : request.Headers(header)) {
    while (!value.empty()) {
      const std::size_t comma = value.find(',');
      if (isToken(text::TrimSpace(value.substr(0, comma)), token)) return true;
      if (comma == std::string_view::npos) break;
      value.remove_prefix(comma + 1);
    }
  }
  return false;
}

bool isBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Sec-WebSocket-Key must be the base64 form of 16 bytes: 22 characters of
// the alphabet and "==".
bool isValidKey(std::string_view key) {
  if (key.size() != 24 || key.substr(22) != "==") return false;
  for (char c : key.substr(0, 22)) {
    if (!isBase64Char(c)) return false;
  }
  return true;
}

constexpr std::string_view kNotWebSocket =
    "websocket: the client is not using the websocket protocol: ";

// The checks of an opening handshake, in the order the refusals are
// decided.
std::optional<Refusal> checkHandshake(const HttpRequest& request,
                                      const OriginAllowList& allowList) {
  if (!hasToken(request, "Connection", "upgrade")) {
    return Refusal{400, std::string(kNotWebSocket) +
                            "'upgrade' token not found in 'Connection' header"};
  }
  if (!hasToken(request, "Upgrade", "websocket")) {
    return Refusal{400, std::string(kNotWebSocket) +
                            "'websocket' token not found in 'Upgrade' header"};
  }
  if (request.method != "GET") {
    return Refusal{405, std::string(kNotWebSocket) + "request method is not GET"};
  }
  if (request.Header("Sec-WebSocket-Version") != "13") {
    return Refusal{400, "websocket: unsupported version: 13 not found in "
                        "'Sec-Websocket-Version' header"};
  }
  const std::string_view origin = request.Header("Origin");
  if (!origin.empty() && !allowList.Allows(origin)) {
    return Refusal{403, "websocket: request origin not allowed: " +
                            text::Quote(origin)};
  }
  if (!isValidKey(request.Header("Sec-WebSocket-Key"))) {
    return Refusal{400, "websocket: not a websocket handshake: "
                        "'Sec-WebSocket-Key' header must be Base64 encoded "
                        "value of 16-byte in length"};
  }
  return std::nullopt;
}

}  // namespace

HttpHandler wsHandler(std::shared_ptr<const OriginAllowList> allowList) {
  return [allowList = std::move(allowList)](const HttpRequest& request,
                                            HttpResponse& response) {
    if (std::optional<Refusal> refusal = checkHandshake(request, *allowList)) {
      WritePlainError(response, refusal->status, StatusText(refusal->status));
      response.SetHeader("Sec-Websocket-Version", "13");
      Log("ws upgrade failed: " + refusal->reason);
      return;
    }
    // The name is looked up once per socket and sent at once and after
    // every message received.
    response.websocket = [name = platform::HostName()] { return name; };
  };
}

}  // namespace ferrolo

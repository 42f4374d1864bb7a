/*
 * Drives the WebSocket opening-handshake handler through a table of requests. Each case builds an
 * origin allow list and a header set, calls the handler once, and checks either that it accepted
 * the upgrade or how it refused. An accepted request leaves a callable in response.websocket that
 * yields the machine's host name and logs nothing. A refused one leaves it empty and sets a
 * status, a plain-text body, a version header and one log line. Several cases pair two faults to
 * pin down which check the handler runs first.
 */
#include "pcname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hostname.h"
#include "support/log_capture.h"

namespace ferrolo {
namespace {

// A key the handler accepts; the key cases below shorten or corrupt it to get rejected forms.
constexpr char kKey[] = "dGhlIHNhbXBsZSBub25jZQ==";

// Starts from a complete, acceptable handshake and applies each change in turn. Every header with
// the same exact name is removed, and the change is added back only when its value is non-empty,
// so an empty value deletes the header. For example {"Sec-WebSocket-Version", ""} leaves four
// headers and no version.
std::vector<HttpHeader> handshake(std::vector<HttpHeader> changes) {
  std::vector<HttpHeader> headers = {
      {"Host", "127.0.0.1"},
      {"Connection", "Upgrade"},
      {"Upgrade", "websocket"},
      {"Sec-WebSocket-Version", "13"},
      {"Sec-WebSocket-Key", kKey},
  };
  for (const HttpHeader& change : changes) {
    std::erase_if(headers, [&](const HttpHeader& h) { return h.name == change.name; });
    if (!change.value.empty()) headers.push_back(change);
  }
  return headers;
}

TEST(WsHandlerTest, OpeningHandshake) {
  struct Case {
    const char* name;
    std::vector<std::string> origins;
    std::string method;
    std::vector<HttpHeader> headers;
    int status;  // 0: accepted
    std::string reason;
  };
  const std::string notWs = "websocket: the client is not using the websocket protocol: ";
  const std::string noConnection = notWs + "'upgrade' token not found in 'Connection' header";
  const std::string badVersion =
      "websocket: unsupported version: 13 not found in 'Sec-Websocket-Version' header";
  const std::string badKey =
      "websocket: not a websocket handshake: 'Sec-WebSocket-Key' header must be "
      "Base64 encoded value of 16-byte in length";
  // An allow list of one empty string: the cases show it admits a request with no Origin header
  // but refuses any origin that is sent.
  const std::vector<std::string> none = {""};
  const Case cases[] = {
      {"plain GET", {"*"}, "GET", {{"Host", "x"}}, 400, noConnection},
      {"accepted", {"*"}, "GET", handshake({}), 0, ""},
      {"token lists, any case", {"*"}, "GET",
       handshake({{"Connection", "keep-alive, UPGRADE"}, {"Upgrade", "WebSocket"}}), 0, ""},
      {"no upgrade token", {"*"}, "GET", handshake({{"Connection", "keep-alive"}}), 400,
       noConnection},
      {"no websocket token", {"*"}, "GET", handshake({{"Upgrade", "h2c"}}), 400,
       notWs + "'websocket' token not found in 'Upgrade' header"},
      {"POST", {"*"}, "POST", handshake({}), 405, notWs + "request method is not GET"},
      {"POST before version", {"*"}, "POST",
       handshake({{"Sec-WebSocket-Version", "8"}}), 405, notWs + "request method is not GET"},
      {"version 8", {"*"}, "GET", handshake({{"Sec-WebSocket-Version", "8"}}), 400,
       badVersion},
      {"no version", {"*"}, "GET", handshake({{"Sec-WebSocket-Version", ""}}), 400,
       badVersion},
      {"version before origin", none, "GET",
       handshake({{"Sec-WebSocket-Version", "12"}, {"Origin", "http://a"}}), 400,
       badVersion},
      {"origin refused", none, "GET", handshake({{"Origin", "http://a"}}), 403,
       "websocket: request origin not allowed: \"http://a\""},
      {"origin before key", {"http://a"}, "GET",
       handshake({{"Origin", "http://b"}, {"Sec-WebSocket-Key", "x"}}), 403,
       "websocket: request origin not allowed: \"http://b\""},
      {"no origin with an empty list", none, "GET", handshake({}), 0, ""},
      {"listed origin", {"http://a"}, "GET", handshake({{"Origin", "http://a"}}), 0, ""},
      {"no key", {"*"}, "GET", handshake({{"Sec-WebSocket-Key", ""}}), 400, badKey},
      {"key of 15 bytes", {"*"}, "GET",
       handshake({{"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25j"}}), 400, badKey},
      {"key not base64", {"*"}, "GET",
       handshake({{"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25j*Q=="}}), 400, badKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made afresh for each case, so the expected log holds only that case's lines.
    testing::LogCapture log;
    HttpRequest request;
    request.method = c.method;
    request.path = "/pcname";
    request.headers = c.headers;
    HttpResponse response;
    wsHandler(MakeAllowList(c.origins))(request, response);
    if (c.status == 0) {
      ASSERT_TRUE(response.websocket);
      EXPECT_EQ(response.websocket(), platform::HostName());
      EXPECT_EQ(log.Messages(), std::vector<std::string>{});
      continue;
    }
    // Every refusal, whatever its status, also advertises version 13 and sends the standard reason
    // phrase plus a newline as a plain-text body.
    EXPECT_FALSE(response.websocket);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, std::string(StatusText(c.status)) + "\n");
    EXPECT_EQ(response.Header("Sec-Websocket-Version"), "13");
    EXPECT_EQ(response.Header("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ws upgrade failed: " + c.reason});
  }
}

}  // namespace
}  // namespace ferrolo

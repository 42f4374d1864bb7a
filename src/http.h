// The HTTP request and response as handlers see them, and the router.
//
// Handlers are plain functions of (request, response); they run on a
// worker thread of their own, so they may block (rendering, launching
// printing programs) without stalling other connections. Nothing here
// depends on the network library.
#ifndef FERROLO_HTTP_H_
#define FERROLO_HTTP_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace ferrolo {

struct HttpHeader {
  std::string name;
  std::string value;

  friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

class HttpRequest {
 public:
  // Reads the body, at most `limit` bytes; anything beyond is left unread.
  using BodyReader = std::function<Result<std::string>(std::size_t limit)>;

  std::string method;
  std::string path;            // the target without its query
  std::string remote_address;  // "address:port" of the client
  std::vector<HttpHeader> headers;
  BodyReader body_reader;

  // The first value of the header `name` (any letter case), or "".
  std::string_view Header(std::string_view name) const;
  // All values of the header, in order.
  std::vector<std::string_view> Headers(std::string_view name) const;

  Result<std::string> ReadBody(std::size_t limit) const;
};

// The text the server sends over an upgraded host-name socket: at once, and
// again after every message received.
using WebSocketReply = std::function<std::string()>;

struct HttpResponse {
  int status = 200;
  std::vector<HttpHeader> headers;
  std::string body;
  // Set by a handler that accepted a WebSocket opening handshake: the
  // server then upgrades the connection instead of answering.
  WebSocketReply websocket;

  // Sets the header, replacing any earlier value of the same name.
  void SetHeader(std::string_view name, std::string value);
  std::string_view Header(std::string_view name) const;
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

// Routes by exact, case-sensitive path; any other path answers 404.
class Router {
 public:
  void Handle(std::string path, HttpHandler handler);
  void operator()(const HttpRequest& request, HttpResponse& response) const;

 private:
  std::map<std::string, HttpHandler, std::less<>> routes_;
};

// Answers with `status`, a plain-text body and "Content-Type: text/plain;
// charset=utf-8".
void WritePlainError(HttpResponse& response, int status, std::string_view text);

// The standard reason phrase of an HTTP status ("Bad Request").
std::string_view StatusText(int status);

}  // namespace ferrolo

#endif  // FERROLO_HTTP_H_

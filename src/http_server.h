// The HTTP/1.1 server: asynchronous I/O on a small pool of threads, each
// request's handler on a worker thread of its own, host-name sockets upgraded
// in place.
//
// The complete request header must arrive within 5 seconds of the start of a
// request; there is no other time limit (body, answer, idle keep-alive).
#ifndef FERROLO_HTTP_SERVER_H_
#define FERROLO_HTTP_SERVER_H_

#include <memory>
#include <string>

#include "base/error.h"
#include "http.h"

namespace ferrolo {

class HttpServer {
 public:
  // `addr` is "host:port"; an empty host means every interface (":18080").
  HttpServer(std::string addr, HttpHandler handler);
  // Closes the server and waits for handlers still running.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Opens the listening socket and serves until Close is called. Returns
  // success when serving ended because the server was closed, otherwise the
  // error that kept it from listening.
  Status Run();

  // Stops listening and drops every open connection at once, requests in
  // progress included. Safe from any thread; closing twice is harmless, and
  // closing before Run makes Run return at once.
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ferrolo

#endif  // FERROLO_HTTP_SERVER_H_

#include "http_server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "base/log.h"
#include "worker_pool.h"

namespace ferrolo {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

constexpr auto kHeaderTimeout = std::chrono::seconds(5);
constexpr std::size_t kHeaderLimit = 1 << 20;
// A handler that leaves at most this much of a body unread still gets the
// connection kept alive: the rest is read and dropped.
constexpr std::size_t kDiscardLimit = 256 << 10;
// A host-name socket needs tiny messages; a larger one closes it with 1009.
constexpr std::size_t kWebSocketMessageLimit = 64 << 10;

using Parser = http::request_parser<http::buffer_body>;

std::string endpointText(const tcp::endpoint& ep) {
  asio::ip::address address = ep.address();
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  const std::string host = address.to_string();
  const std::string port = std::to_string(ep.port());
  return address.is_v6() ? "[" + host + "]:" + port : host + ":" + port;
}

}  // namespace

struct HttpServer::Impl {
  class Session;
  class WebSocketSession;

  Impl(std::string a, HttpHandler h)
      : addr(std::move(a)), handler(std::move(h)), acceptor(ioc),
        guard(asio::make_work_guard(ioc)) {}

  Status listen();
  void accept();
  // Remembers an open connection so that closing the server can drop it;
  // one that opens after the close is dropped at once.
  void track(tcp::socket* socket);
  void forget(tcp::socket* socket);

  // Declared first so that they outlive the connections that the
  // io_context still holds when it is destroyed.
  std::mutex mu;
  bool closed = false;
  std::set<tcp::socket*> sockets;

  std::string addr;
  HttpHandler handler;
  asio::io_context ioc;
  tcp::acceptor acceptor;
  asio::executor_work_guard<asio::io_context::executor_type> guard;
  // Destroyed first: waits for the handlers still running.
  WorkerPool workers;
};

// One HTTP connection: reads a request, hands it to the handler on a worker
// thread, writes the answer, and starts over while the connection is kept
// alive.
class HttpServer::Impl::Session
    : public std::enable_shared_from_this<HttpServer::Impl::Session> {
 public:
  Session(Impl& server, tcp::socket socket)
      : server_(server), stream_(std::move(socket)) {}
  ~Session() { server_.forget(socket_); }

  void start() {
    error_code ec;
    remote_ = endpointText(stream_.socket().remote_endpoint(ec));
    socket_ = &stream_.socket();
    server_.track(socket_);
    readHeader();
  }

 private:
  void waitForNextRequest() {
    // An idle kept-alive connection may wait for ever; the header deadline
    // starts with the first byte of the next request.
    if (buffer_.size() > 0) return readHeader();
    stream_.socket().async_wait(
        tcp::socket::wait_read,
        [self = shared_from_this()](error_code ec) {
          if (ec) return self->shutdown();
          self->readHeader();
        });
  }

  void readHeader() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    // Handlers read as much of the body as they want.
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    stream_.expires_after(kHeaderTimeout);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](error_code ec, std::size_t) {
          self->onHeader(ec);
        });
  }

  void onHeader(error_code ec) {
    stream_.expires_never();
    // Body bytes that arrived with the header wait for a body buffer.
    if (ec == http::error::need_buffer && parser_->is_header_done()) ec = {};
    if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
        ec == beast::error::timeout ||
        ec == asio::error::operation_aborted || ec == asio::error::eof ||
        ec == asio::error::connection_reset) {
      return shutdown();
    }
    if (ec) return writeBadRequest();

    HttpRequest request = makeRequest();
    server_.workers.Run([self = shared_from_this(), request = std::move(request)] {
      HttpResponse response;
      self->server_.handler(request, response);
      self->finishBody(response);
      asio::post(self->stream_.get_executor(),
                 [self, response = std::move(response)]() mutable {
                   self->respond(std::move(response));
                 });
    });
  }

  HttpRequest makeRequest() {
    const auto& message = parser_->get();
    HttpRequest request;
    request.method = std::string(message.method_string());
    const std::string_view target(message.target().data(), message.target().size());
    request.path = std::string(target.substr(0, target.find('?')));
    request.remote_address = remote_;
    for (const auto& field : message) {
      request.headers.push_back(
          {std::string(field.name_string()), std::string(field.value())});
    }
    expect_continue_ =
        message.version() >= 11 &&
        beast::iequals(message[http::field::expect], "100-continue");
    request.body_reader = [self = shared_from_this()](std::size_t limit) {
      return self->readBody(limit);
    };
    return request;
  }

  // Runs on the handler's worker thread while no other operation is pending
  // on the connection, so the blocking read is the connection's only user.
  Result<std::string> readBody(std::size_t limit) {
    error_code ec;
    if (expect_continue_) {
      expect_continue_ = false;
      asio::write(stream_.socket(),
                  asio::buffer(std::string_view("HTTP/1.1 100 Continue\r\n\r\n")), ec);
      if (ec) return Fail(Error::FromCode("write", ec));
    }
    std::string body;
    std::vector<char> chunk(64 << 10);
    while (!parser_->is_done() && body.size() < limit) {
      const std::size_t want = std::min(chunk.size(), limit - body.size());
      auto& b = parser_->get().body();
      b.data = chunk.data();
      b.size = want;
      http::read(stream_.socket(), buffer_, *parser_, ec);
      if (ec == http::error::need_buffer) ec = {};
      if (ec) return Fail(Error::FromCode("read body", ec));
      body.append(chunk.data(), want - b.size);
    }
    return body;
  }

  // Reads and drops what the handler left of a small body, so that the
  // connection can serve the next request.
  void finishBody(const HttpResponse& response) {
    if (response.websocket || parser_->is_done()) return;
    if (expect_continue_) {  // the client never got to send the body
      keep_alive_ = false;
      return;
    }
    Result<std::string> rest = readBody(kDiscardLimit);
    if (!rest || !parser_->is_done()) keep_alive_ = false;
  }

  void respond(HttpResponse response) {
    if (response.websocket) return upgrade(std::move(response.websocket));
    auto message = std::make_shared<http::response<http::string_body>>();
    message->version(11);
    message->result(response.status);
    for (HttpHeader& h : response.headers) message->insert(h.name, h.value);
    message->body() = std::move(response.body);
    const int status = response.status;
    if (status >= 200 && status != 204 && status != 304) {
      message->content_length(message->body().size());
    }
    const bool keep = keep_alive_ && parser_->keep_alive();
    message->keep_alive(keep);
    http::async_write(stream_, *message,
                      [self = shared_from_this(), message, keep](error_code ec, std::size_t) {
                        if (ec) return self->shutdown();
                        if (!keep) return self->lingeringClose();
                        self->waitForNextRequest();
                      });
  }

  void writeBadRequest() {
    auto message = std::make_shared<http::response<http::string_body>>(
        http::status::bad_request, 11);
    message->set(http::field::content_type, "text/plain; charset=utf-8");
    message->set(http::field::connection, "close");
    message->body() = "400 Bad Request";
    message->prepare_payload();
    http::async_write(stream_, *message,
                      [self = shared_from_this(), message](error_code, std::size_t) {
                        self->lingeringClose();
                      });
  }

  // Closes after the answer without resetting the connection while the
  // client may still be sending: stop sending, drain briefly, then close.
  void lingeringClose() {
    error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.expires_after(std::chrono::seconds(1));
    auto drain = std::make_shared<std::array<char, 4096>>();
    drainUntilEnd(drain);
  }

  void drainUntilEnd(std::shared_ptr<std::array<char, 4096>> drain) {
    stream_.async_read_some(asio::buffer(*drain),
                            [self = shared_from_this(), drain](error_code ec, std::size_t) {
                              if (ec) return self->shutdown();
                              self->drainUntilEnd(drain);
                            });
  }

  void shutdown() {
    error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

  void upgrade(WebSocketReply reply);

  Impl& server_;
  beast::tcp_stream stream_;
  tcp::socket* socket_ = nullptr;  // as tracked by the server
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  std::string remote_;
  bool expect_continue_ = false;
  bool keep_alive_ = true;
};

// A host-name socket: the reply is sent at once and after every message
// received; pings, pongs and the closing handshake are answered while reading.
class HttpServer::Impl::WebSocketSession
    : public std::enable_shared_from_this<HttpServer::Impl::WebSocketSession> {
 public:
  WebSocketSession(Impl& server, beast::tcp_stream stream, WebSocketReply reply)
      : server_(server), ws_(std::move(stream)), reply_(std::move(reply)) {}
  ~WebSocketSession() { server_.forget(socket_); }

  template <typename Request>
  void start(const Request& request) {
    socket_ = &beast::get_lowest_layer(ws_).socket();
    server_.track(socket_);
    ws_.read_message_max(kWebSocketMessageLimit);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { res.erase(http::field::server); }));
    ws_.async_accept(request, [self = shared_from_this()](error_code ec) {
      if (ec) {
        Log("ws upgrade failed: " + ec.message());
        return;
      }
      self->send(true);
    });
  }

 private:
  void send(bool first) {
    message_ = reply_();
    ws_.text(true);
    ws_.async_write(asio::buffer(message_),
                    [self = shared_from_this(), first](error_code ec, std::size_t) {
                      if (ec) {
                        if (first) Log("ws write failed: " + ec.message());
                        return self->close();
                      }
                      self->read();
                    });
  }

  void read() {
    buffer_.clear();
    ws_.async_read(buffer_, [self = shared_from_this()](error_code ec, std::size_t) {
      if (ec) return self->close();
      self->send(false);
    });
  }

  void close() {
    error_code ec;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(ws_).close();
  }

  Impl& server_;
  websocket::stream<beast::tcp_stream> ws_;
  tcp::socket* socket_ = nullptr;
  WebSocketReply reply_;
  beast::flat_buffer buffer_;
  std::string message_;
};

void HttpServer::Impl::Session::upgrade(WebSocketReply reply) {
  auto session = std::make_shared<WebSocketSession>(server_, std::move(stream_),
                                                    std::move(reply));
  session->start(parser_->get());
}

Status HttpServer::Impl::listen() {
  const std::size_t colon = addr.rfind(':');
  if (colon == std::string::npos) {
    return Fail("listen tcp: address " + addr + ": missing port in address");
  }
  std::string host = addr.substr(0, colon);
  const std::string port = addr.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string context = "listen tcp " + addr;

  error_code ec;
  tcp::endpoint endpoint;
  if (host.empty()) {
    tcp::resolver resolver(ioc);
    auto results = resolver.resolve(tcp::v6(), "", port, tcp::resolver::passive, ec);
    if (ec) results = resolver.resolve(tcp::v4(), "", port, tcp::resolver::passive, ec);
    if (ec || results.empty()) return Fail(Error::FromCode(context, ec));
    endpoint = results.begin()->endpoint();
  } else {
    tcp::resolver resolver(ioc);
    auto results = resolver.resolve(host, port, tcp::resolver::passive, ec);
    if (ec || results.empty()) return Fail(Error::FromCode(context, ec));
    endpoint = results.begin()->endpoint();
  }

  acceptor.open(endpoint.protocol(), ec);
  if (ec) return Fail(Error::FromCode(context + ": socket", ec));
  if (endpoint.protocol() == tcp::v6() && host.empty()) {
    acceptor.set_option(asio::ip::v6_only(false), ec);  // both address families
  }
  acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  acceptor.bind(endpoint, ec);
  if (ec) return Fail(Error::FromCode(context + ": bind", ec));
  acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return Fail(Error::FromCode(context + ": listen", ec));
  return {};
}

void HttpServer::Impl::accept() {
  acceptor.async_accept([this](error_code ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (!ec) {
      socket.set_option(tcp::no_delay(true), ec);
      std::make_shared<Session>(*this, std::move(socket))->start();
    }
    accept();
  });
}

void HttpServer::Impl::track(tcp::socket* socket) {
  std::lock_guard lock(mu);
  if (closed) {
    error_code ec;
    socket->shutdown(tcp::socket::shutdown_both, ec);
    return;
  }
  sockets.insert(socket);
}

void HttpServer::Impl::forget(tcp::socket* socket) {
  std::lock_guard lock(mu);
  sockets.erase(socket);
}

HttpServer::HttpServer(std::string addr, HttpHandler handler)
    : impl_(std::make_unique<Impl>(std::move(addr), std::move(handler))) {}

HttpServer::~HttpServer() { Close(); }

Status HttpServer::Run() {
  {
    std::lock_guard lock(impl_->mu);
    if (impl_->closed) return {};
  }
  if (Status listening = impl_->listen(); !listening) return listening;
  impl_->accept();

  const unsigned extra = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < extra; ++i) {
    threads.emplace_back([this] { impl_->ioc.run(); });
  }
  impl_->ioc.run();
  for (std::thread& t : threads) t.join();
  return {};
}

void HttpServer::Close() {
  {
    std::lock_guard lock(impl_->mu);
    if (impl_->closed) return;
    impl_->closed = true;
    // Shutting the sockets down wakes every pending operation and any
    // handler blocked reading a body; each connection then closes itself.
    for (tcp::socket* socket : impl_->sockets) {
      error_code ec;
      socket->shutdown(tcp::socket::shutdown_both, ec);
    }
  }
  asio::post(impl_->ioc, [impl = impl_.get()] {
    error_code ec;
    impl->acceptor.close(ec);
    impl->guard.reset();
  });
}

}  // namespace ferrolo

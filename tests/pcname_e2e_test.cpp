// The host-name socket of the real binary, through a real WebSocket client.
#include <utility>  // before Asio, which uses std::exchange

#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/command.h"
#include "support/service.h"

namespace ferrolo {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Headers = std::vector<std::pair<std::string, std::string>>;

std::string hostName() {
  // The host name as the hostname command prints it, without its trailing newline.
  return std::string(text::TrimSpace(testing::RunCommand("hostname").output));
}

// A synchronous client of /pcname; every read gives up after ten seconds,
// so a silent service fails the test instead of hanging it.
class PcnameClient {
 public:
  explicit PcnameClient(int port, const Headers& headers = {}) {
    tcp::socket& socket = ws_.next_layer();
    // A failed connect is kept in ec_ and the handshake is skipped.
    socket.connect({net::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, ec_);
    if (ec_) return;
    const timeval limit{10, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    // Adds the given headers, such as Origin, to the upgrade request.
    ws_.set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
      for (const auto& [name, value] : headers) req.set(name, value);
    }));
    // Pongs are collected while a read is running, so the answer to a ping shows up only once a
    // later Read has been called.
    ws_.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
      if (kind == websocket::frame_type::pong) pongs.emplace_back(payload);
    });
    // Upgrades on the /pcname path; a failure leaves ec_ set for error().
    ws_.handshake("127.0.0.1", "/pcname", ec_);
  }

  const beast::error_code& error() const { return ec_; }

  // The next message, or the error that ended reading.
  std::string Read() {
    beast::flat_buffer buffer;
    ws_.read(buffer, ec_);
    // Errors come back as text so a test can compare them with the expected message.
    return ec_ ? "error: " + ec_.message() : beast::buffers_to_string(buffer.data());
  }
  void Write(const std::string& message, bool binary = false) {
    ws_.binary(binary);
    ws_.write(net::buffer(message), ec_);
  }
  void Ping(const std::string& payload) { ws_.ping(websocket::ping_data(payload.c_str()), ec_); }
  void Close(std::uint16_t code) { ws_.close(websocket::close_reason(code), ec_); }
  // The close frame the service sent.
  std::uint16_t CloseCode() const { return ws_.reason().code; }

  std::vector<std::string> pongs;

 private:
  net::io_context io_;
  websocket::stream<tcp::socket> ws_{io_};
  beast::error_code ec_;
};

// The host name arrives unasked right after the handshake, then once for each message, whether
// text or binary, empty or at the 64 KiB limit.
TEST(PcnameE2ETest, HostNameAtOnceAndAfterEveryMessage) {
  testing::Service service;
  PcnameClient client(service.port(), {{"Origin", "https://app.example"}});
  ASSERT_FALSE(client.error()) << client.error().message();
  const std::string name = hostName();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(client.Read(), name);

  struct Case {
    const char* name;
    std::string message;
    bool binary;
  };
  const Case cases[] = {
      {"text", "¿quién eres?", false},
      {"empty text", "", false},
      {"binary", std::string("\0\xff\x01", 3), true},
      {"exactly 64 KiB", std::string(64 * 1024, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client.Write(c.message, c.binary);
    EXPECT_EQ(client.Read(), name);
  }

  // A ping is answered with its payload and is not a message.
  client.Ping("latido");
  client.Write("after the ping");
  EXPECT_EQ(client.Read(), name);
  // The pong came back with the ping's payload while the reply to the later message was being
  // read.
  EXPECT_EQ(client.pongs, std::vector<std::string>{"latido"});
}

TEST(PcnameE2ETest, CloseIsAnsweredWithTheSameCode) {
  testing::Service service;
  // Codes 1000 and 1001 are standard ones and 4321 lies in the range left for private use; each is
  // echoed back.
  for (const std::uint16_t code : {1000, 1001, 4321}) {
    SCOPED_TRACE(code);
    PcnameClient client(service.port());
    ASSERT_EQ(client.Read(), hostName());
    client.Close(code);
    // The close handshake finished without error, so the service answered the frame.
    EXPECT_FALSE(client.error()) << client.error().message();
    EXPECT_EQ(client.CloseCode(), code);
  }
}

TEST(PcnameE2ETest, OversizedMessageClosesWith1009) {
  testing::Service service;
  PcnameClient client(service.port());
  ASSERT_EQ(client.Read(), hostName());
  // One byte past 64 KiB, which the earlier test shows is still accepted.
  client.Write(std::string(64 * 1024 + 1, 'a'));
  // The service's close frame ends the read; 1009 is the standard code for a message that is too
  // big.
  EXPECT_EQ(client.Read(), "error: The WebSocket stream was gracefully closed at both endpoints");
  EXPECT_EQ(client.CloseCode(), 1009);
  // The service is unharmed.
  PcnameClient next(service.port());
  EXPECT_EQ(next.Read(), hostName());
}

// The messages logged so far, without their date and time.
std::vector<std::string> logMessages(const testing::Service& service) {
  std::vector<std::string> messages;
  std::istringstream in(service.Log());
  // Each log line begins with a date and time such as "2024/03/05 09:07:03 ", which is 20
  // characters with the space, and substr(20) drops them.
  for (std::string line; std::getline(in, line);) messages.push_back(line.substr(20));
  return messages;
}

TEST(PcnameE2ETest, RefusedHandshakes) {
  const Headers upgrade = {{"Connection", "Upgrade"},
                           {"Upgrade", "websocket"},
                           {"Sec-WebSocket-Version", "13"},
                           {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="}};
  // Puts the four upgrade headers ahead of the extra ones.
  auto with = [&](Headers extra) {
    extra.insert(extra.begin(), upgrade.begin(), upgrade.end());
    return extra;
  };
  struct Case {
    const char* name;
    std::string method;
    Headers headers;
    int status;
    std::string log;
  };
  const std::string notWs = "ws upgrade failed: websocket: the client is not using "
                            "the websocket protocol: ";
  // Each refusal comes with its own status and plain-text body, and its reason is the last line
  // logged.
  const Case cases[] = {
      {"plain GET", "GET", {}, 400,
       notWs + "'upgrade' token not found in 'Connection' header"},
      {"POST", "POST", upgrade, 405, notWs + "request method is not GET"},
      {"origin with an empty allow-list", "GET", with({{"Origin", "https://a.example"}}),
       403, "ws upgrade failed: websocket: request origin not allowed: \"https://a.example\""},
  };
  testing::ServiceOptions options;
  // Only commas and spaces: a list that names no origin, so any request carrying an Origin is
  // refused.
  options.env = {{"CORS_ALLOW_ORIGINS", " , ,"}};
  testing::Service service(std::move(options));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::HttpReply reply = service.Call(c.method, "/pcname", "", c.headers);
    EXPECT_EQ(reply.status, c.status);
    // The status decides which standard reason text is expected as the body.
    EXPECT_EQ(reply.body, c.status == 405 ? "Method Not Allowed\n"
                          : c.status == 403 ? "Forbidden\n" : "Bad Request\n");
    // Every refused handshake still advertises WebSocket version 13.
    EXPECT_EQ(reply.Header("Sec-Websocket-Version"), "13");
    EXPECT_EQ(logMessages(service).back(), c.log);
  }
  // Without an Origin the same list lets the upgrade through.
  PcnameClient client(service.port());
  EXPECT_EQ(client.Read(), hostName());
}

// The number of threads of a process, from /proc.
int threadCount(pid_t pid) {
  // Reads the "Threads:" line of the status file; stoi skips the tab after the 8-character label.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  return -1;
}

TEST(PcnameE2ETest, IdleSocketsTakeNoThreadEach) {
  testing::Service service;
  std::vector<std::unique_ptr<PcnameClient>> clients;
  // Three hundred connections stay open at once, each having read its host name.
  for (int i = 0; i < 300; ++i) {
    clients.push_back(std::make_unique<PcnameClient>(service.port()));
    ASSERT_EQ(clients.back()->Read(), hostName()) << "client " << i;
  }
  // Fewer than 32 threads for 300 open sockets shows that they do not hold a thread each, and the
  // service still answers HTTP and the old sockets.
  EXPECT_LT(threadCount(service.pid()), 32);
  EXPECT_EQ(service.Call("GET", "/healthz").body, "ok");
  clients.front()->Write("still there?");
  EXPECT_EQ(clients.front()->Read(), hostName());
}

}  // namespace
}  // namespace ferrolo

// The CORS layer of the real binary, for each form CORS_ALLOW_ORIGINS takes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/service.h"

namespace ferrolo {
namespace {

// The CORS headers of an answer, in a fixed order; "-" for an absent one.
std::vector<std::string> corsHeaders(const testing::HttpReply& reply) {
  // Looks up each CORS header by name and stores its value, or "-" when the reply lacks it, so one
  // vector comparison checks all six.
  std::vector<std::string> values;
  for (const char* name : {"Access-Control-Allow-Origin", "Vary",
                           "Access-Control-Allow-Methods", "Access-Control-Allow-Headers",
                           "Access-Control-Max-Age", "Access-Control-Allow-Credentials"}) {
    values.push_back(reply.Header(name).value_or("-"));
  }
  return values;
}

// Values for an origin the service accepts: the given Allow-Origin and Vary, the fixed method and
// header lists, a max age of 600 seconds, and never Allow-Credentials.
std::vector<std::string> allowed(const std::string& origin, const std::string& vary) {
  return {origin, vary, "GET, POST, OPTIONS", "Content-Type, Authorization", "600", "-"};
}
// A refused origin still gets the method, header and max-age lines, only without Allow-Origin and
// Vary.
const std::vector<std::string> kRefused = allowed("-", "-");
// No Origin header in the request means no CORS header in the reply.
const std::vector<std::string> kNone = {"-", "-", "-", "-", "-", "-"};

TEST(CorsE2ETest, AllowListVariants) {
  struct Case {
    const char* name;
    std::optional<std::string> allowOrigins;  // CORS_ALLOW_ORIGINS
    std::string method;
    std::string path;
    std::string origin;
    int status;
    std::vector<std::string> headers;
  };
  // Spaces around each entry are trimmed, so both names match exactly.
  const std::optional<std::string> two = " https://a.example , https://b.example:8443 ";
  // Preflights get 204 even on a path with no route, while other requests still carry CORS headers
  // on a 404; a named origin gets Vary: Origin and a star does not.
  const Case cases[] = {
      {"no origin", std::nullopt, "GET", "/healthz", "", 200, kNone},
      {"no origin, preflight", std::nullopt, "OPTIONS", "/print", "", 204, kNone},
      {"preflight on an unknown path", std::nullopt, "OPTIONS", "/nothing", "", 204, kNone},
      {"unknown path", std::nullopt, "GET", "/nothing", "https://a.example", 404,
       allowed("*", "-")},
      {"unset: any origin", std::nullopt, "OPTIONS", "/print", "https://x.example", 204,
       allowed("*", "-")},
      {"blank: any origin", "   ", "GET", "/healthz", "https://x.example", 200,
       allowed("*", "-")},
      {"first of two", two, "OPTIONS", "/print", "https://a.example", 204,
       allowed("https://a.example", "Origin")},
      {"second of two", two, "GET", "/healthz", "https://b.example:8443", 200,
       allowed("https://b.example:8443", "Origin")},
      {"third origin", two, "OPTIONS", "/print", "https://c.example", 204, kRefused},
      {"letter case", two, "GET", "/healthz", "https://A.example", 200, kRefused},
      {"trailing slash", two, "GET", "/healthz", "https://a.example/", 200, kRefused},
      {"star among names", "https://a.example,*", "GET", "/healthz", "https://z.example",
       200, allowed("*", "-")},
      {"commas and spaces only", " , ,", "GET", "/healthz", "https://a.example", 200,
       kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ServiceOptions options;
    options.env = {{"CORS_ALLOW_ORIGINS", c.allowOrigins}};
    // Each case gets a fresh service, since the allow-list comes from its environment.
    testing::Service service(std::move(options));
    std::vector<std::pair<std::string, std::string>> headers;
    // An empty origin in the table means no Origin header is sent at all.
    if (!c.origin.empty()) headers.push_back({"Origin", c.origin});
    const testing::HttpReply reply = service.Call(c.method, c.path, "", headers);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(corsHeaders(reply), c.headers);
    // Only the 204 preflight answers come back with no body.
    EXPECT_EQ(reply.body.empty(), c.status == 204);
  }
}

// A page from an origin that is not allowed cannot read the answer, but the
// job is still done.
TEST(CorsE2ETest, RefusedOriginIsStillServed) {
  testing::ServiceOptions options;
  options.env = {{"CORS_ALLOW_ORIGINS", "https://a.example"}, {"ONDREL_PRINTER_NAME", "as_pdf"}};
  testing::Service service(std::move(options));
  const testing::HttpReply reply =
      service.Call("POST", "/print", R"({"template":"calibration"})",
                   {{"Origin", "https://evil.example"}, {"Content-Type", "application/json"}});
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(corsHeaders(reply), kRefused);
  // The job ran and its answer reports saved, even though the browser of the refused page cannot
  // read it.
  EXPECT_NE(reply.body.find("\"status\":\"saved\""), std::string::npos) << reply.body;
}

}  // namespace
}  // namespace ferrolo

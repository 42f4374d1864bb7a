/*
 * Unit tests of corsMiddleware and OriginAllowList. A stub router sets status 201, a body and
 * X-Routed, so each case shows whether the layer answered by itself or passed the request on, and
 * compares the exact, ordered header list left on the response.
 */
#include "cors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ferrolo {

// Lets gtest print HttpHeader values when a header list differs.
void PrintTo(const HttpHeader& h, std::ostream* os) { *os << h.name << ": " << h.value; }

namespace {

using Headers = std::vector<HttpHeader>;

// Sent with every request that carries an Origin, allowed or not.
const Headers kPreflight = {
    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
    {"Access-Control-Allow-Headers", "Content-Type, Authorization"},
    {"Access-Control-Max-Age", "600"},
};

// Allow-Origin comes first, then Vary: Origin only when the list named the origin, then the three
// preflight headers.
Headers withAllowOrigin(const std::string& origin, bool vary) {
  Headers headers = {{"Access-Control-Allow-Origin", origin}};
  if (vary) headers.push_back({"Vary", "Origin"});
  headers.insert(headers.end(), kPreflight.begin(), kPreflight.end());
  return headers;
}

// The router's own answer, so that a passed-on request is told apart.
const Headers kRouted = {{"X-Routed", "yes"}};

// The CORS layer writes its headers before the router adds its own.
Headers routed(Headers cors) {
  // Appends the router's header after the CORS ones, which is the order the response ends up in.
  cors.insert(cors.end(), kRouted.begin(), kRouted.end());
  return cors;
}

TEST(CorsMiddlewareTest, HeadersAndPreflight) {
  struct Case {
    const char* name;
    std::vector<std::string> origins;
    std::string method;
    std::string origin;  // empty: no Origin header
    int status;
    Headers headers;
  };
  // The leading and trailing spaces of the second entry are trimmed when the list is built.
  const std::vector<std::string> kTwo = {"https://a.example", " https://b.example:8443 "};
  // An OPTIONS request is answered with 204 and no body, with or without an Origin, and the router
  // is skipped; matching is exact in letter case and trailing slash, and the lowercase method
  // "options" is routed like any other.
  const Case cases[] = {
      {"no origin", {"*"}, "POST", "", 201, kRouted},
      {"no origin, preflight", {"*"}, "OPTIONS", "", 204, {}},
      {"default list", {"*"}, "POST", "https://x.example", 201,
       routed(withAllowOrigin("*", false))},
      {"default list, preflight", {"*"}, "OPTIONS", "https://x.example", 204,
       withAllowOrigin("*", false)},
      {"first listed", kTwo, "GET", "https://a.example", 201,
       routed(withAllowOrigin("https://a.example", true))},
      {"second listed, trimmed", kTwo, "OPTIONS", "https://b.example:8443", 204,
       withAllowOrigin("https://b.example:8443", true)},
      {"not listed still served", kTwo, "POST", "https://c.example", 201,
       routed(kPreflight)},
      {"letter case counts", kTwo, "POST", "https://A.example", 201, routed(kPreflight)},
      {"trailing slash counts", kTwo, "POST", "https://a.example/", 201,
       routed(kPreflight)},
      {"star among names", {"https://a.example", " * "}, "POST", "https://z.example",
       201, routed(withAllowOrigin("*", false))},
      {"only commas and spaces", {"", " ", "  "}, "POST", "https://a.example", 201,
       routed(kPreflight)},
      {"method is case-sensitive", {"*"}, "options", "", 201, kRouted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpHandler handler = corsMiddleware(
        MakeAllowList(c.origins), [](const HttpRequest&, HttpResponse& response) {
          response.status = 201;
          response.body = "routed";
          response.SetHeader("X-Routed", "yes");
        });
    HttpRequest request;
    request.method = c.method;
    // The stub ignores the path, so a path with no route still reaches it.
    request.path = "/no-such-path";
    if (!c.origin.empty()) request.headers.push_back({"Origin", c.origin});
    HttpResponse response;
    handler(request, response);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.status == 204 ? "" : "routed");
    EXPECT_EQ(response.headers, c.headers);
  }
}

TEST(OriginAllowListTest, Allows) {
  struct Case {
    const char* name;
    std::vector<std::string> origins;
    std::string origin;
    bool allowed;
  };
  // A star counts only as a whole entry, and list entries are trimmed but the request origin is
  // not.
  const Case cases[] = {
      {"star", {"*"}, "http://anything", true},
      {"listed", {"http://a", "http://b"}, "http://b", true},
      {"unlisted", {"http://a"}, "http://b", false},
      {"empty list", {}, "http://a", false},
      {"blank entries only", {" ", ""}, "http://a", false},
      {"entry trimmed", {"\thttp://a \n"}, "http://a", true},
      {"origin not trimmed", {"http://a"}, " http://a", false},
      {"star inside a word", {"http://*.a"}, "http://x.a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OriginAllowList(c.origins).Allows(c.origin), c.allowed);
  }
}

}  // namespace
}  // namespace ferrolo

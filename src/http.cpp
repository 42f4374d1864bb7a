/*
 * Implements header lookup, header replacement, routing and plain-text error answers over the
 * structs of http.h. Header names are compared by sameName, an ASCII-only case fold, so lookups
 * and SetHeader treat "content-type" and "Content-Type" as one name while values stay exact.
 * Router dispatches through a map keyed by the whole path.
 */
#include "http.h"


namespace ferrolo {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Adding 32 maps 'A'..'Z' onto 'a'..'z'; every other byte, non-ASCII included, must match
    // exactly, so "Origin" matches "ORIGIN".
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

std::string_view firstValue(const std::vector<HttpHeader>& headers,
                            std::string_view name) {
  for (const HttpHeader& h : headers) {
    if (sameName(h.name, name)) return h.value;
  }
  // An absent header and a present empty one both give "".
  return {};
}

}  // namespace

std::string_view HttpRequest::Header(std::string_view name) const {
  return firstValue(headers, name);
}

std::vector<std::string_view> HttpRequest::Headers(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const HttpHeader& h : headers) {
    if (sameName(h.name, name)) values.push_back(h.value);
  }
  return values;
}

Result<std::string> HttpRequest::ReadBody(std::size_t limit) const {
  // A request with no reader has an empty body, not an error.
  if (!body_reader) return std::string();
  return body_reader(limit);
}

void HttpResponse::SetHeader(std::string_view name, std::string value) {
  // Removing every match first leaves one value per name; the new one goes last, so setting a name
  // twice moves it to the end.
  std::erase_if(headers, [&](const HttpHeader& h) { return sameName(h.name, name); });
  headers.push_back({std::string(name), std::move(value)});
}

std::string_view HttpResponse::Header(std::string_view name) const {
  return firstValue(headers, name);
}

void Router::Handle(std::string path, HttpHandler handler) {
  routes_[std::move(path)] = std::move(handler);
}

void Router::operator()(const HttpRequest& request, HttpResponse& response) const {
  // No prefix or trailing-slash matching: "/print/" misses a route registered as "/print".
  const auto route = routes_.find(request.path);
  if (route == routes_.end()) {
    WritePlainError(response, 404, "404 page not found");
    return;
  }
  route->second(request, response);
}

void WritePlainError(HttpResponse& response, int status, std::string_view text) {
  response.status = status;
  response.SetHeader("Content-Type", "text/plain; charset=utf-8");
  response.SetHeader("X-Content-Type-Options", "nosniff");
  response.body = std::string(text) + "\n";
}

std::string_view StatusText(int status) {
  switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Request Entity Too Large";
    case 500: return "Internal Server Error";
    // Codes not listed give an empty phrase.
    default: return "";
  }
}

}  // namespace ferrolo

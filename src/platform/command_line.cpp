// Windows command-line quoting. Plain text work, compiled on every platform
// so that its tests run everywhere.
#include "platform/process.h"

namespace ferrolo::platform {
namespace {

void appendArgument(std::string& out, std::string_view arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    out += arg;  // backslashes are literal outside quotes
    return;
  }
  out += '"';
  std::size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
    } else {
      // A run of backslashes before a quote is doubled and the quote escaped.
      if (c == '"') out.append(slashes + 1, '\\');
      slashes = 0;
    }
    out += c;
  }
  out.append(slashes, '\\');  // doubled before the closing quote
  out += '"';
}

}  // namespace

std::string WindowsCommandLine(std::string_view program,
                               const std::vector<std::string>& args) {
  std::string line;
  appendArgument(line, program);
  for (const std::string& arg : args) {
    line += ' ';
    appendArgument(line, arg);
  }
  return line;
}

}  // namespace ferrolo::platform

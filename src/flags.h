// Command-line flags in the style the service has always accepted: a
// single or double leading dash, the value as the next argument or after
// "=", "--" or the first non-flag argument ending the flags.
#ifndef FERROLO_FLAGS_H_
#define FERROLO_FLAGS_H_

#include <span>
#include <string>
#include <string_view>

namespace ferrolo {

// A text flag; `value` starts as the default and receives the parsed value.
struct Flag {
  std::string_view name;
  std::string_view default_value;
  std::string_view usage;
  std::string value;
};

struct FlagParse {
  enum Kind { kOk, kHelp, kError } kind = kOk;
  std::string error;  // with kError: what was wrong with the command line
};

// Parses `args` (without the program name) into `flags`. "-h" and "-help"
// ask for help unless a flag of that name exists.
FlagParse ParseFlags(std::span<Flag> flags, std::span<const std::string> args);

// The usage summary: "Usage of <program>:" and each flag, sorted by name,
// with its usage text and default.
std::string FlagUsage(std::string_view program, std::span<const Flag> flags);

}  // namespace ferrolo

#endif  // FERROLO_FLAGS_H_

/*
 * Parses text flags in place and formats their usage text. ParseFlags walks the arguments left to
 * right, writing each value into the matching Flag found by linear search by name, and stops at
 * the first error, at "--" or at the first non-flag argument. A flag given twice keeps its last
 * value; FlagUsage only reads the flags.
 */
#include "flags.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text.h"

namespace ferrolo {
namespace {

Flag* findFlag(std::span<Flag> flags, std::string_view name) {
  for (Flag& f : flags) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

FlagParse failure(std::string error) {
  return {FlagParse::kError, std::move(error)};
}

}  // namespace

FlagParse ParseFlags(std::span<Flag> flags, std::span<const std::string> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A lone "-" is shorter than 2 and so counts as a non-flag argument; the position where
    // parsing stopped is not returned.
    if (arg.size() < 2 || arg[0] != '-') break;  // first non-flag argument
    std::size_t dashes = 1;
    if (arg[1] == '-') {
      if (arg.size() == 2) break;  // "--" ends the flags
      dashes = 2;
    }
    std::string_view name = arg.substr(dashes);
    // Catches "---v" (name "-v") and "-=x" (name "=x") before lookup.
    if (name.empty() || name[0] == '-' || name[0] == '=') {
      return failure("bad flag syntax: " + std::string(arg));
    }
    std::optional<std::string_view> value;
    // Only the first "=" splits, so "-a=b=c" sets a to "b=c"; "-a=" sets an empty value instead of
    // taking the next argument.
    if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    Flag* flag = findFlag(flags, name);
    if (flag == nullptr) {
      if (name == "h" || name == "help") return {FlagParse::kHelp, {}};
      return failure("flag provided but not defined: -" + std::string(name));
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        return failure("flag needs an argument: -" + std::string(name));
      }
      // The next argument is taken even if it starts with a dash, e.g. "-o -v" sets o to "-v".
      value = args[++i];
    }
    flag->value = std::string(*value);
  }
  return {};
}

std::string FlagUsage(std::string_view program, std::span<const Flag> flags) {
  std::vector<const Flag*> sorted;
  for (const Flag& f : flags) sorted.push_back(&f);
  std::sort(sorted.begin(), sorted.end(),
            [](const Flag* a, const Flag* b) { return a->name < b->name; });

  std::string out = "Usage of " + std::string(program) + ":\n";
  for (const Flag* f : sorted) {
    out += "  -" + std::string(f->name) + " string\n    \t" +
           std::string(f->usage);
    // An empty default prints no "(default ...)" part.
    if (!f->default_value.empty()) {
      out += " (default " + text::Quote(f->default_value) + ")";
    }
    out += "\n";
  }
  return out;
}

}  // namespace ferrolo

/*
 * Reads and writes the printer configuration file. LoadConfig reads the file, streams it through
 * ConfigReader to pull out the top-level printer_name value, then builds the record from
 * DefaultPrinterConfig and checks its margins against the grid. SavePrinterName writes a fresh
 * file beside the target and renames it over it. Nothing is cached between calls, so each load
 * sees the file's current content.
 */
#include "printer/config.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/json_escape.h"
#include "base/log.h"
#include "base/text.h"
#include "platform/files.h"

namespace ferrolo::printer {
namespace {

using json = nlohmann::json;

constexpr std::string_view kKey = "printer_name";

// Reads the one key of the file while the parser walks it, so that the key's
// spelling is matched without regard to case and the last match in the file
// wins (a tree would lose the order of keys that differ only in case).
class ConfigReader : public json::json_sax_t {
 public:
  bool null() override { return scalar("null", std::string()); }
  bool boolean(bool) override { return scalar("bool", std::nullopt); }
  bool number_integer(json::number_integer_t) override { return scalar("number", std::nullopt); }
  bool number_unsigned(json::number_unsigned_t) override { return scalar("number", std::nullopt); }
  bool number_float(json::number_float_t, const string_t&) override { return scalar("number", std::nullopt); }
  bool string(string_t& s) override { return scalar("string", s); }
  bool binary(binary_t&) override { return scalar("binary", std::nullopt); }
  bool start_object(std::size_t) override { return container("object"); }
  bool start_array(std::size_t) override { return container("array"); }
  bool end_object() override { --depth_; return true; }
  bool end_array() override { --depth_; return true; }
  bool key(string_t& k) override {
    // Only keys directly inside the top-level object arm the match. For
    // {"Printer_Name":"A","printer_name":"B"} both keys match, and the second value, B, ends up in
    // name_.
    pending_ = depth_ == 1 && text::EqualFold(k, kKey);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // This overwrites any earlier type error, so a syntax error later in the file is the one
    // reported. Returning false stops the parse.
    error_ = e.what();
    return false;
  }

  // The decoding error, if any; otherwise the name (empty when absent).
  const std::optional<std::string>& error() const { return error_; }
  const std::string& name() const { return name_; }

 private:
  // A value of `kind`; `text` is its string value (empty for null), or none
  // for any other kind.
  bool scalar(const char* kind, std::optional<std::string> text) {
    if (depth_ == 0) {
      // At the top level only null passes, and it leaves the name empty. Any other scalar, even a
      // string, is a type error naming config.
      if (!text || std::string_view(kind) != "null") typeError(kind, "config");
    } else if (depth_ == 1 && pending_) {
      pending_ = false;
      // A null value gives an empty name. A number, bool or binary value is a type error, such as
      // "json: cannot unmarshal number into printer_name of type string". Either way the match is
      // used up.
      if (text) name_ = *text; else typeError(kind, kKey);
    }
    return true;
  }
  bool container(const char* kind) {
    // A top-level array, or an object or array given as the printer_name value, is a type error.
    // Parsing still continues into the container.
    if ((depth_ == 0 && std::string_view(kind) != "object") ||
        (depth_ == 1 && pending_)) {
      typeError(kind, depth_ == 0 ? "config" : kKey);
      pending_ = false;
    }
    ++depth_;
    return true;
  }
  void typeError(std::string_view kind, std::string_view field) {
    // Only the first type error is kept. The parser goes on because every handler returns true.
    if (!error_) {
      error_ = "json: cannot unmarshal " + std::string(kind) + " into " +
               std::string(field) + " of type " +
               (field == kKey ? "string" : "object");
    }
  }

  int depth_ = 0;
  bool pending_ = false;
  std::string name_;
  std::optional<std::string> error_;
};

Result<std::string> decodePrinterName(const std::string& content) {
  // The decoder takes no byte-order mark, though the parser would skip one.
  if (content.starts_with("\xEF\xBB\xBF")) {
    return Fail("invalid character 'ï' looking for beginning of value");
  }
  ConfigReader reader;
  try {
    json::sax_parse(content, &reader);
  } catch (const json::exception& e) {
    return Fail(e.what());
  }
  if (reader.error()) return Fail(*reader.error());
  // A file with no printer_name key succeeds with an empty name.
  return reader.name();
}

Status check(const PrinterConfig& c) {
  if (c.MarginLeft < 0 || c.MarginTop < 0 || c.MarginRight < 0 ||
      c.MarginBottom < 0) {
    return Fail("margins must be >= 0");
  }
  // With the default 130 columns, a left margin of 70 plus a right margin of 60 makes 130 and
  // fails. The margins must leave at least one column, and the next check at least one row.
  if (c.MarginLeft + c.MarginRight >= c.GridColumns) {
    return Fail("left+right margins exceed paper width");
  }
  if (c.MarginTop + c.MarginBottom >= c.GridRows) {
    return Fail("top+bottom margins exceed paper height");
  }
  return {};
}

}  // namespace

// The margins keep the zero from the struct's initializers.
PrinterConfig DefaultPrinterConfig(std::string printer_name) {
  PrinterConfig config;
  config.PrinterName = std::move(printer_name);
  config.Copies = 1;
  config.GridColumns = 130;
  config.GridRows = 220;
  config.PaperSize = "Letter";
  return config;
}

Result<PrinterConfig> LoadConfig(const std::string& path) {
  Log("loading printer config from: " + path);
  Result<std::string> content = platform::ReadWholeFile(path);
  if (!content) return Fail(content.error());
  Result<std::string> name = decodePrinterName(*content);
  if (!name) return Fail(name.error());
  Log("loaded printer_name from config: " + text::Quote(*name));

  // Every setting except the name comes from the fixed defaults, so the check below passes unless
  // those defaults change.
  PrinterConfig config = DefaultPrinterConfig(std::move(*name));
  if (config.Copies < 1) config.Copies = 1;
  if (Status ok = check(config); !ok) return Fail(ok.error());
  return config;
}

Status SavePrinterName(const std::string& path, const std::string& name) {
  Log("saving printer_name=" + text::Quote(name) + " to: " + path);
  const std::string content =
      "{\n  \"" + std::string(kKey) + "\": " + JsonString(name) + "\n}\n";

  // The temporary file goes in the target's folder so the rename stays within one file system. A
  // bare name such as config.json has an empty parent, hence the current folder.
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  Result<platform::NewFile> file =
      platform::NewFile::CreateUnique(dir, "printer_config_", ".json");
  if (!file) return Fail(file.error());

  // Each step runs only if the previous one succeeded, so written holds the first failure.
  Status written = file->Write(content);
  if (written) written = file->Sync();
  if (written) written = file->Close();
  if (!written) {
    const std::string tmp = file->path();
    { platform::NewFile closing = std::move(*file); }  // closes if still open
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    return written;
  }

  std::error_code ec;
  // The rename replaces an existing file at path. On failure the error names both paths.
  std::filesystem::rename(file->path(), path, ec);
  if (ec) {
    return Fail(Error::FromCode("rename " + file->path() + " " + path, ec));
  }
  Log("successfully saved printer config to: " + path);
  return {};
}

}  // namespace ferrolo::printer

/*
 * Finds the cups-pdf output folder from its configuration and waits for a job's file there.
 * CupsPdfFolder records the folder's files when it is built, and WaitForNew polls for files
 * outside that record whose extracted text holds the marker.
 */
#include "support/cups_pdf.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "base/text.h"
#include "platform/process.h"
#include "support/temp_dir.h"

namespace ferrolo::testing {
namespace {

std::set<std::filesystem::path> filesIn(const std::filesystem::path& dir) {
  std::set<std::filesystem::path> files;
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder give an empty set instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    files.insert(entry.path());
  }
  return files;
}

}  // namespace

std::filesystem::path CupsPdfOutputDir() {
  std::string out = "/var/spool/cups-pdf/${USER}";
  std::istringstream conf(ReadFile("/etc/cups/cups-pdf.conf"));
  for (std::string line; std::getline(conf, line);) {
    const auto fields = text::Fields(line);
    // Only lines of exactly two fields starting with "Out" count, and the last such line wins.
    if (fields.size() == 2 && fields[0] == "Out") out = fields[1];
  }
  const passwd* user = ::getpwuid(::getuid());
  out = text::ReplaceAll(out, "${HOME}", user ? user->pw_dir : "");
  return text::ReplaceAll(out, "${USER}", user ? user->pw_name : "");
}

CupsPdfFolder::CupsPdfFolder() : dir_(CupsPdfOutputDir()), before_(filesIn(dir_)) {}

std::filesystem::path CupsPdfFolder::WaitForNew(std::string_view marker) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& file : filesIn(dir_)) {
      if (before_.contains(file)) continue;
      // A file still being written does not read back yet.
      platform::RunOutput text = platform::Run("/usr/bin/pdftotext", {file.string(), "-"});
      // A file that pdftotext cannot read, or whose text lacks the marker, is checked again on the
      // next pass.
      if (text.status && text.output.find(marker) != std::string::npos) return file;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

}  // namespace ferrolo::testing

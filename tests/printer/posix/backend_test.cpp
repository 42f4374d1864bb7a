// Printing and discovery through a real CUPS scheduler and the virtual PDF
// printer that scripts/cups-test-env sets up (make test does it). Without a
// reachable scheduler these tests skip.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "printer/delayed_removal.h"
#include "printer/discovery.h"
#include "printer/pdf_print.h"
#include "support/cups_pdf.h"
#include "support/log_capture.h"
#include "support/pdf_tools.h"
#include "support/sample_pdf.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testing::kTestPrinter;

// Skips the test unless the scheduler answers and knows the test printer.
#define REQUIRE_TEST_PRINTER()                                                 \
  do {                                                                         \
    testing::LogCapture quiet;                                                 \
    Result<Names> printers = ListPrinters();                                   \
    if (!printers) GTEST_SKIP() << "no CUPS scheduler: " << printers.error().message(); \
    if (std::find(printers->begin(), printers->end(), kTestPrinter) == printers->end()) \
      GTEST_SKIP() << "no CUPS printer " << kTestPrinter                       \
                   << " (scripts/cups-test-env start sets it up)";             \
  } while (0)

std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  return files;
}

// A word no other job prints, to find this job's output.
std::string uniqueMarker() {
  std::random_device random;
  return "FERROLO" + std::to_string(random());
}

// The job number PrintPDF logged for the accepted job.
int acceptedJob(const std::vector<std::string>& log) {
  static const std::regex kAccepted("printPDFCUPS: CUPS accepted job ([0-9]+)");
  for (const std::string& line : log) {
    std::smatch m;
    if (std::regex_match(line, m, kAccepted)) return std::stoi(m[1]);
  }
  return 0;
}

// The "copies" the scheduler recorded for `job`.
int jobCopies(int job) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  ipp_attribute_t* copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER);
  const int n = copies ? ippGetInteger(copies, 0) : 0;
  ippDelete(response);
  return n;
}

bool waitUntilGone(const fs::path& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(CupsListPrintersTest, ListsTheVirtualPrinterAfterAsPdf) {
  REQUIRE_TEST_PRINTER();
  testing::LogCapture log;
  Result<Names> printers = ListPrinters();
  ASSERT_TRUE(printers.has_value()) << printers.error().message();
  EXPECT_EQ(printers->front(), "as_pdf");
  EXPECT_EQ(std::count(printers->begin(), printers->end(), kTestPrinter), 1);
  const std::vector<std::string> messages = log.Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "listing printers on linux");
  EXPECT_EQ(messages[1], "listing CUPS destinations");
  EXPECT_EQ(messages[2],
            "found " + std::to_string(printers->size() - 1) + " CUPS destination(s)");
}

TEST(CupsListPrintersTest, FailsClearlyWithoutAScheduler) {
  testing::ScopedEnv env;
  env.Set("CUPS_SERVER", "/nonexistent/cups.sock");
  testing::LogCapture log;
  // libcups reads the server setting once per thread.
  Result<Names> printers;
  std::thread([&] { printers = ListPrinters(); }).join();
  ASSERT_FALSE(printers.has_value());
  EXPECT_EQ(printers.error().message(),
            "cups list printers failed: no CUPS scheduler answers at "
            "/nonexistent/cups.sock: Bad file descriptor");
}

TEST(CupsPrintPDFTest, PrintsCopiesOnLetterAndRemovesTheFileLater) {
  REQUIRE_TEST_PRINTER();
  testing::TempDir tmp;
  testing::ScopedEnv env;
  env.Set("TMPDIR", tmp.path().string());
  tempFileRemover().SetDelay(std::chrono::milliseconds(500));
  const testing::CupsPdfFolder out;
  const std::string marker = uniqueMarker();
  const std::string pdf = testing::SamplePDF(marker, 47.08, 700);
  PrinterConfig config = DefaultPrinterConfig(kTestPrinter);
  config.Copies = 2;
  testing::LogCapture log;

  const auto submitted = std::chrono::steady_clock::now();
  Status printed = PrintPDF(pdf, config);
  ASSERT_TRUE(printed) << printed.error().message();

  // The temporary file stays while CUPS may still read it ...
  const std::vector<fs::path> temporary = filesIn(tmp.path());
  ASSERT_EQ(temporary.size(), 1u);
  EXPECT_EQ(testing::ReadFile(temporary[0]), pdf);
  EXPECT_EQ(jobCopies(acceptedJob(log.Messages())), 2);

  // ... the job arrives as a PDF with the text where it was, on Letter ...
  const fs::path result = out.WaitForNew(marker);
  ASSERT_FALSE(result.empty()) << "no PDF with " << marker << " in " << testing::CupsPdfOutputDir();
  const auto latency = std::chrono::duration<double, std::milli>(
      std::chrono::steady_clock::now() - submitted);
  RecordProperty("print_to_pdf_ms", std::to_string(latency.count()));
  const testing::PdfFile printed_pdf(testing::ReadFile(result));
  const testing::PdfFile sent_pdf(pdf);
  EXPECT_NE(printed_pdf.Info().output.find("612 x 792 pts (letter)"), std::string::npos);
  const auto sent = sent_pdf.Words();
  const auto got = printed_pdf.Words();
  ASSERT_EQ(got.size(), sent.size());
  // The printed file embeds a substitute for Courier whose ascent differs a
  // little (yMin is the top of the glyph box); a page scaled to A4 moves
  // words by tens of points.
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, sent[i].text);
    EXPECT_NEAR(got[i].xMin, sent[i].xMin, 0.05);
    EXPECT_NEAR(got[i].yMin, sent[i].yMin, 0.5);
  }
  fs::remove(result);

  // ... and the temporary file goes after the delay.
  EXPECT_TRUE(waitUntilGone(temporary[0]));
}

TEST(CupsPrintPDFTest, UnknownDestinationFailsWithTheCupsMessage) {
  REQUIRE_TEST_PRINTER();
  testing::TempDir tmp;
  testing::ScopedEnv env;
  env.Set("TMPDIR", tmp.path().string());
  testing::LogCapture log;

  Status printed = PrintPDF(testing::SamplePDF("x", 10, 10),
                            DefaultPrinterConfig("ferrolo_no_such_printer"));

  ASSERT_FALSE(printed);
  EXPECT_EQ(printed.error().message(),
            "cups print failed: The printer or class does not exist.");
  EXPECT_EQ(filesIn(tmp.path()), std::vector<fs::path>{});
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{
                "printing PDF: printer=\"ferrolo_no_such_printer\", copies=1",
                "using CUPS PDF printing backend",
                "printPDFCUPS: printer=\"ferrolo_no_such_printer\", copies=1"}));
}

}  // namespace
}  // namespace ferrolo::printer

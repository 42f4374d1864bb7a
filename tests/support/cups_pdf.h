// The virtual PDF printer the printing tests use: a CUPS queue on the
// cups-pdf back end (set up by scripts/cups-test-env), whose jobs arrive as
// PDF files in a folder.
#ifndef FERROLO_TESTS_SUPPORT_CUPS_PDF_H_
#define FERROLO_TESTS_SUPPORT_CUPS_PDF_H_

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace ferrolo::testing {

inline constexpr char kTestPrinter[] = "ferrolo_test_pdf";

// The folder cups-pdf puts this user's jobs in: "Out" of
// /etc/cups/cups-pdf.conf (default /var/spool/cups-pdf/${USER}) with
// ${HOME} and ${USER} replaced.
std::filesystem::path CupsPdfOutputDir();

// The files of the cups-pdf folder as they were when it was created, so
// that a job's new file can be told apart.
class CupsPdfFolder {
 public:
  CupsPdfFolder();

  // The path of a new PDF in the folder whose text contains `marker`, once
  // it is complete; empty after thirty seconds without one.
  std::filesystem::path WaitForNew(std::string_view marker) const;

 private:
  std::filesystem::path dir_;
  std::set<std::filesystem::path> before_;
};

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_CUPS_PDF_H_

// A small, valid one-page PDF for tests that only move documents around.
#ifndef FERROLO_TESTS_SUPPORT_SAMPLE_PDF_H_
#define FERROLO_TESTS_SUPPORT_SAMPLE_PDF_H_

#include <string>
#include <string_view>

namespace ferrolo::testing {

// A Letter page (612 x 792 pt) with `text` (printable ASCII without
// parentheses or backslashes) in 12 pt Courier, its baseline starting at
// (`x`, `y`) points from the lower left corner.
std::string SamplePDF(std::string_view text, double x, double y);

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_SAMPLE_PDF_H_

/*
 * Builds a one-page PDF by hand: five objects numbered from 1 in list order, then a
 * cross-reference table of their byte offsets and a trailer that points at the table.
 */
#include "support/sample_pdf.h"

#include <cstdio>
#include <vector>

namespace ferrolo::testing {

std::string SamplePDF(std::string_view text, double x, double y) {
  char position[64];
  std::snprintf(position, sizeof position, "%.2f %.2f", x, y);
  const std::string content =
      "BT /F1 12 Tf " + std::string(position) + " Td (" + std::string(text) + ") Tj ET";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
          "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is appended, so entry i + 1 points at its "obj" line.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    // Each entry is exactly 20 bytes. The free entry 0 makes /Size one more than the object count,
    // here 6.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace ferrolo::testing

/*
 * Writes PDF bytes to a temporary file and reads them back through command-line tools run with
 * RunCommand. Words parses pdftotext's word boxes with a regular expression, and Runs derives
 * baselines and sizes from those boxes; PageSize scans pdfinfo output, and Content and PixelAt use
 * qpdf and pdftoppm. Methods that need a tool's output throw that output as the message when the
 * tool exits non-zero, while Info, Fonts and Check return the raw result.
 */
#include "support/pdf_tools.h"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <regex>
#include <stdexcept>

namespace ferrolo::testing {
namespace {

std::string quoted(const std::string& path) { return "'" + path + "'"; }

std::string unescapeXml(std::string text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
      {"&amp;", "&"}};
  // &amp; is replaced last, so an escaped entity such as &amp;lt; ends as the literal text &lt;
  // instead of being decoded a second time into <.
  for (const auto& [entity, plain] : kEntities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, std::char_traits<char>::length(entity), plain);
    }
  }
  return text;
}

double round2(double v) { return std::round(v * 100) / 100; }

}  // namespace

std::ostream& operator<<(std::ostream& os, const TextRun& run) {
  return os << '"' << run.text << "\" x=" << run.x
            << " baseline=" << run.baseline << " size=" << run.size;
}

int CountLinesEndingWith(const std::string& text, const std::string& suffix) {
  std::istringstream lines(text);
  int n = 0;
  for (std::string line; std::getline(lines, line);) n += line.ends_with(suffix);
  return n;
}

PdfFile::PdfFile(const std::string& bytes) : path_(dir_ / "doc.pdf") {
  WriteFile(path_, bytes);
}

std::vector<PdfWord> PdfFile::Words() const {
  const CommandResult result =
      RunCommand("pdftotext -bbox " + quoted(path_) + " -");
  if (result.status != 0) throw std::runtime_error(result.output);
  static const std::regex kWord(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" )re"
      R"re(yMax="([-0-9.]+)">(.*)</word>)re");
  std::vector<PdfWord> words;
  for (std::sregex_iterator it(result.output.begin(), result.output.end(),
                               kWord), end;
       it != end; ++it) {
    const std::smatch& m = *it;
    words.push_back({unescapeXml(m[5]), std::stod(m[1]), std::stod(m[2]),
                     std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

std::vector<TextRun> PdfFile::Runs(FontMetrics metrics) const {
  std::vector<TextRun> runs;
  for (const PdfWord& w : Words()) {
    // The box spans ascent plus descent times the size, so the size is the box height divided by
    // their sum. With Courier (0.786), a box 9.432 pt tall gives 12 pt and a baseline 1.884 pt
    // above yMax.
    const double size = (w.yMax - w.yMin) / (metrics.ascent + metrics.descent);
    runs.push_back({w.text, round2(w.xMin),
                    round2(w.yMax - metrics.descent * size), round2(size)});
  }
  // Sorting by baseline, then x, gives top to bottom and left to right, because y grows downward
  // from the page top.
  std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
    return std::pair(a.baseline, a.x) < std::pair(b.baseline, b.x);
  });
  return runs;
}

std::string PdfFile::PageSize() const {
  std::istringstream lines(Info().output);
  const std::string label = "Page size:";
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(label)) continue;
    // Returns the text after the label with leading spaces skipped; an empty string when no such
    // line is printed.
    return line.substr(line.find_first_not_of(' ', label.size()));
  }
  return "";
}

CommandResult PdfFile::Info() const {
  return RunCommand("pdfinfo " + quoted(path_));
}

CommandResult PdfFile::Fonts() const {
  return RunCommand("pdffonts " + quoted(path_));
}

CommandResult PdfFile::Check() const {
  return RunCommand("qpdf --check " + quoted(path_));
}

std::string PdfFile::Content() const {
  const CommandResult result = RunCommand(
      "qpdf --qdf --object-streams=disable " + quoted(path_) + " -");
  if (result.status != 0) throw std::runtime_error(result.output);
  return result.output;
}

std::string PdfFile::PixelAt(int x, int y) const {
  const std::string out = dir_ / "pixel";
  // At 72 dpi one pixel is one point, so a 1x1 crop at (x, y) renders just that spot of page 1;
  // -singlefile appends .ppm to the output prefix.
  const CommandResult result = RunCommand(
      "pdftoppm -r 72 -f 1 -l 1 -singlefile -x " + std::to_string(x) +
      " -y " + std::to_string(y) + " -W 1 -H 1 " + quoted(path_) + " " +
      quoted(out));
  if (result.status != 0) throw std::runtime_error(result.output);
  const std::string ppm = ReadFile(out + ".ppm");
  // "P6\n1 1\n255\n" and one pixel.
  if (ppm.size() < 3) throw std::runtime_error("short ppm");
  // The single pixel's RGB bytes are the file's last three, after the header; they are read as
  // unsigned so values above 127 print correctly.
  const auto byte = [&](std::size_t i) {
    return std::to_string(static_cast<unsigned char>(ppm[ppm.size() - 3 + i]));
  };
  return byte(0) + "," + byte(1) + "," + byte(2);
}

}  // namespace ferrolo::testing

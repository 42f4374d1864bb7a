/*
 * Checks the print endpoint's pure pieces: decoding a job request body, encoding the JSON replies,
 * writing an error reply into an HttpResponse, and the printing notice text. Each test runs a
 * table of cases under SCOPED_TRACE, so a failure names its case. The decode table fixes the
 * request rules: keys match in any case, and the last matching key in document order wins. Data
 * must be an object or null. A malformed, truncated, out-of-range or too deeply nested body fails.
 */
#include "print_endpoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notify_printing.h"

namespace ferrolo {
namespace {

using templates::common::JobData;

TEST(DecodePrintJobRequestTest, Decodes) {
  struct Case {
    const char* name;
    std::string body;
    bool ok;
    std::string templateName;
    JobData data;
  };
  // Absent or null data decodes to this empty object, not to a JSON null, so those cases compare
  // against it.
  const JobData empty = JobData::object();
  // In the differing-case rows, whichever spelling comes last wins, not the lowercase one. A
  // wrongly typed template still fails the decode even when a later key of the same name overrides
  // it, as the overridden-template row shows.
  const Case cases[] = {
      {"both", R"({"template":"abono","data":{"monto":1200,"x":[1,"a",null]}})", true,
       "abono", JobData{{"monto", 1200.0}, {"x", {1.0, "a", nullptr}}}},
      {"keys in any case", R"({"TEMPLATE":"a","Data":{"k":true}})", true, "a",
       JobData{{"k", true}}},
      {"other keys ignored", R"({"template":"a","printer":5,"datos":[]})", true, "a", empty},
      {"no data", R"({"template":"a"})", true, "a", empty},
      {"null data", R"({"template":"a","data":null})", true, "a", empty},
      {"no template", R"({"data":{}})", true, "", empty},
      {"last of differing case wins", R"({"template":"x","Template":"y","TEMPLATE":"z"})",
       true, "z", empty},
      {"last of differing case wins, other order",
       R"({"TEMPLATE":"z","template":"x","Template":"y"})", true, "y", empty},
      {"repeated key keeps the last", R"({"data":{"a":1},"data":{"b":2},"template":"t"})",
       true, "t", JobData{{"b", 2.0}}},
      {"later null data wins", R"({"Data":{"a":1},"data":null,"template":"t"})", true, "t",
       empty},
      {"nested keys do not count", R"({"data":{"template":"in"},"template":"out"})", true,
       "out", JobData{{"template", "in"}}},
      {"white space around", " \n{\"template\":\"a\"}\t", true, "a", empty},
      {"template not a string", R"({"template":5})", false, "", {}},
      {"template null", R"({"template":null})", true, "", empty},
      {"null body", "null", true, "", empty},
      {"an overridden template of the wrong type", R"({"Template":1,"template":"a"})",
       false, "", {}},
      {"data a list", R"({"template":"a","data":[]})", false, "", {}},
      {"data a string", R"({"template":"a","data":"x"})", false, "", {}},
      {"not an object", R"(["template","a"])", false, "", {}},
      {"empty body", "", false, "", {}},
      {"two values", R"({"template":"a"}{})", false, "", {}},
      {"cut short", R"({"template":"a","data":{"k":)", false, "", {}},
      {"number out of range", R"({"template":"a","data":{"n":1e400}})", false, "", {}},
      {"nesting too deep",
       R"({"template":"a","data":{"n":)" + std::string(10001, '[') +
           std::string(10001, ']') + "}}",
       false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<printJobRequest> got = decodePrintJobRequest(c.body);
    // On a mismatch the decoder's error message is streamed into the failure. Failing cases stop
    // on the next line because their expected fields are unused.
    ASSERT_EQ(got.has_value(), c.ok) << (got ? "" : got.error().message());
    if (!c.ok) continue;
    EXPECT_EQ(got->Template, c.templateName);
    EXPECT_EQ(got->Data, c.data);
  }
}

TEST(PrintResponsesTest, CompactHtmlSafeJson) {
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  };
  // The no-printer row sets only Printers, so its status code 1 and fixed message come from the
  // type's own defaults.
  const Case cases[] = {
      {"printed", encodeJson(printJobResponse{0, "printed", ""}),
       "{\"statuscode\":0,\"status\":\"printed\"}\n"},
      {"saved, Windows path", encodeJson(printJobResponse{0, "saved", R"(C:\pdf\ondrel-1.pdf)"}),
       "{\"statuscode\":0,\"status\":\"saved\",\"path\":\"C:\\\\pdf\\\\ondrel-1.pdf\"}\n"},
      {"saved, path needing escapes",
       encodeJson(printJobResponse{0, "saved", "/a<b>&\"c\u2028\u2029\n.pdf"}),
       "{\"statuscode\":0,\"status\":\"saved\",\"path\":"
       "\"/a\\u003cb\\u003e\\u0026\\\"c\\u2028\\u2029\\n.pdf\"}\n"},
      {"error", encodeJson(printErrorResponse{1, "invalid json"}),
       "{\"statuscode\":1,\"message\":\"invalid json\"}\n"},
      {"no printer",
       encodeJson(noPrinterSetupResponse{.Printers = {"as_pdf", "HP <Oficina>"}}),
       "{\"statuscode\":1,\"message\":\"no printer setup choose one of this\","
       "\"printers\":[\"as_pdf\",\"HP \\u003cOficina\\u003e\"]}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

// writePrintError sets the given HTTP status and a JSON content type. Its body is the
// printErrorResponse encoding with status code 1.
TEST(PrintResponsesTest, WritePrintError) {
  HttpResponse response;
  writePrintError(response, 500, "print job failed");
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.Header("Content-Type"), "application/json");
  EXPECT_EQ(response.body, "{\"statuscode\":1,\"message\":\"print job failed\"}\n");
}

// The printer name is trimmed of spaces and tabs. A blank or empty name yields the fixed
// no-printer wording, and accented names pass through unchanged.
TEST(NotifyPrintingTest, Message) {
  struct Case {
    std::string printer;
    std::string message;
  };
  const Case cases[] = {
      {"HP LaserJet", "Imprimiendo en HP LaserJet"},
      {"  Caja 2\t", "Imprimiendo en Caja 2"},
      {"   ", "Imprimiendo en (sin impresora)"},
      {"", "Imprimiendo en (sin impresora)"},
      {"Impresión", "Imprimiendo en Impresión"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    EXPECT_EQ(printingMessage(c.printer), c.message);
  }
}

}  // namespace
}  // namespace ferrolo

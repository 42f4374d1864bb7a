/*
 * Maps a job's template name to its form and, for grid forms, draws the resulting blocks into a
 * one-page PDF. RenderPDF lower-cases the name and scans kTemplates. Each entry holds either a
 * BlocksForm, whose blocks go through renderBlocksPDF, or a DocumentForm, which returns the
 * finished PDF itself. renderBlocksPDF divides the page into the equal cells of gridOf(config),
 * logs and skips blocks outside them, and writes each remaining text in Courier at its cell's
 * baseline.
 */
#include "templates/pdf.h"

#include <variant>

#include "base/log.h"
#include "base/text.h"
#include "templates/calibration.h"
#include "templates/cvencida/abono_operacion_cartera.h"
#include "templates/cvencida/cupon_plan_pago.h"
#include "templates/cvencida/liquidacion_operacion_cartera.h"
#include "templates/cvencida/pagare_pdf.h"
#include "templates/dvalorado/boleta_garantia.h"
#include "templates/dvalorado/generic_print.h"
#include "templates/excedente/solicitud_pago.h"
#include "templates/pdf_writer.h"

namespace ferrolo::templates {
namespace {

// A stationery form: the texts to place on the grid.
using BlocksForm = common::Blocks (*)(const common::JobData&,
                                      const printer::PrinterConfig&);
// A document that writes its whole PDF itself.
using DocumentForm = Result<std::string> (*)(const common::JobData&,
                                             const printer::PrinterConfig&);

// One spelling from the table and the form it selects; the variant's alternative tells RenderPDF
// whether to draw blocks or hand the whole job over.
struct TemplateEntry {
  std::string_view name;  // as a lower-cased job name must spell it
  std::variant<BlocksForm, DocumentForm> form;
};

// Adapts calibrationBlocks, which needs only the configuration, to the BlocksForm signature so it
// can sit in the table; the job data is ignored.
common::Blocks calibrationForm(const common::JobData&,
                               const printer::PrinterConfig& config) {
  return calibrationBlocks(config);
}

// The template-name table: one row per name a job may give. Names are
// compared as UTF-8 bytes after lower-casing.
constexpr TemplateEntry kTemplates[] = {
    {"calibracion", calibrationForm},
    {"calibration", calibrationForm},
    {"calibrate", calibrationForm},
    {"pagare", cvencida::RenderPagarePDF},
    {"pagaré", cvencida::RenderPagarePDF},
    {"pagare_cuotas", cvencida::RenderPagarePDF},
    {"pagare-en-cuotas", cvencida::RenderPagarePDF},
    {"pagare_en_cuotas", cvencida::RenderPagarePDF},
    {"abono", cvencida::AbonoOperacionCarteraBlocks},
    {"abonooperacioncartera", cvencida::AbonoOperacionCarteraBlocks},
    {"abono-operacion-cartera", cvencida::AbonoOperacionCarteraBlocks},
    {"abono_operacion_cartera", cvencida::AbonoOperacionCarteraBlocks},
    {"abono_operacion_en_cartera", cvencida::AbonoOperacionCarteraBlocks},
    {"liquidacion", cvencida::LiquidacionOperacionCarteraBlocks},
    {"liquidacionoperacioncartera", cvencida::LiquidacionOperacionCarteraBlocks},
    {"liquidacion-operacion-cartera",
     cvencida::LiquidacionOperacionCarteraBlocks},
    {"liquidacion_operacion_cartera",
     cvencida::LiquidacionOperacionCarteraBlocks},
    {"liquidacion_operacion_en_cartera",
     cvencida::LiquidacionOperacionCarteraBlocks},
    {"cupon", cvencida::CuponPlanPagoBlocks},
    {"cuponplanpago", cvencida::CuponPlanPagoBlocks},
    {"cupon-plan-pago", cvencida::CuponPlanPagoBlocks},
    {"cupon_plan_pago", cvencida::CuponPlanPagoBlocks},
    {"boletagarantia", dvalorado::BoletaGarantiaBlocks},
    {"boleta-garantia", dvalorado::BoletaGarantiaBlocks},
    {"boleta_garantia", dvalorado::BoletaGarantiaBlocks},
    {"generic", dvalorado::GenericPrintBlocks},
    {"genericprint", dvalorado::GenericPrintBlocks},
    {"generic-print", dvalorado::GenericPrintBlocks},
    {"generic_print", dvalorado::GenericPrintBlocks},
    {"excedentes", excedente::SolicitudPagoBlocks},
    {"solicitudpago", excedente::SolicitudPagoBlocks},
    {"solicitud-pago", excedente::SolicitudPagoBlocks},
    {"solicitud_pago", excedente::SolicitudPagoBlocks},
    {"solicitud_pago_excedentes", excedente::SolicitudPagoBlocks},
};

// Linear scan with exact byte equality, returning the first match; null means no name matched,
// e.g. "Pagare " lowers to "pagare " and its trailing space finds no row.
const TemplateEntry* findTemplate(std::string_view lowered) {
  for (const TemplateEntry& entry : kTemplates) {
    if (entry.name == lowered) return &entry;
  }
  return nullptr;
}

// Fallbacks for grid sizes and block font sizes that are 0 or negative.
constexpr std::int64_t kDefaultColumns = 80;
constexpr std::int64_t kDefaultRows = 60;
constexpr double kDefaultFontSize = 7;
// Where the baseline sits in a cell, as a share of the cell's height.
constexpr double kBaselineInCell = 0.8;

// Columns and rows count from 0, so a block at column 80 of an 80-column grid is already outside.
bool inGrid(const common::Block& block, const Grid& grid) {
  return block.X >= 0 && block.Y >= 0 && block.X < grid.columns &&
         block.Y < grid.rows;
}

void logOutOfBounds(const common::Block& block, const Grid& grid) {
  // The text is quoted so an empty or space-only block still shows in the log line.
  Log("pdf block out of bounds x=" + std::to_string(block.X) +
      " y=" + std::to_string(block.Y) + " grid=" +
      std::to_string(grid.columns) + "x" + std::to_string(grid.rows) +
      " text=" + text::Quote(block.Text));
}

}  // namespace

Grid gridOf(const printer::PrinterConfig& config) {
  // Each size falls back on its own: GridColumns 100 with GridRows 0 gives a 100 by 60 grid.
  return {config.GridColumns > 0 ? config.GridColumns : kDefaultColumns,
          config.GridRows > 0 ? config.GridRows : kDefaultRows};
}

Result<std::string> RenderPDF(std::string_view name,
                              const common::JobData& data,
                              const printer::PrinterConfig& config) {
  const TemplateEntry* entry = findTemplate(text::ToLower(name));
  if (entry == nullptr) return Fail("unknown template");
  // Document forms skip the grid renderer and the "render pdf" log line.
  if (const auto* document = std::get_if<DocumentForm>(&entry->form)) {
    return (*document)(data, config);
  }
  const common::Blocks blocks = std::get<BlocksForm>(entry->form)(data, config);
  // The log prints the configured grid sizes as given, not gridOf's fallbacks, so "0x0" here means
  // the page is drawn on an 80 by 60 grid.
  Log("render pdf template=" + std::string(name) +
      " blocks=" + std::to_string(blocks.size()) +
      " paper=" + config.PaperSize +
      " grid=" + std::to_string(config.GridColumns) + "x" +
      std::to_string(config.GridRows));
  return renderBlocksPDF(blocks, config);
}

Result<std::string> renderBlocksPDF(const common::Blocks& blocks,
                                    const printer::PrinterConfig& config) {
  PdfDocument doc(config.PaperSize);
  doc.addPage();
  const Grid grid = gridOf(config);
  // The margins are 0: the grid covers the whole page.
  const double cell_width = doc.pageWidth() / grid.columns;
  // On A4 with the default grid, a cell is 595.28/80 ≈ 7.44 points wide and 841.89/60 ≈ 14.03
  // points high.
  const double cell_height = doc.pageHeight() / grid.rows;
  for (const common::Block& block : blocks) {
    if (!inGrid(block, grid)) {
      logOutOfBounds(block, grid);
      continue;
    }
    // The font is set for every block because sizes differ from block to block; PdfDocument skips
    // the call when the font and size are already current.
    doc.setFont(PdfFont::kCourier,
                block.FontSize > 0 ? block.FontSize : kDefaultFontSize);
    // Y counts down from the top of the page; row 2 on a 14.03-point grid puts the baseline at 2 ×
    // 14.03 + 0.8 × 14.03 ≈ 39.29 points.
    doc.text(block.X * cell_width,
             block.Y * cell_height + kBaselineInCell * cell_height,
             block.Text);
  }
  // Failures from the paper size, the page or any text call are kept by the document and come back
  // here as the result.
  return doc.write();
}

}  // namespace ferrolo::templates

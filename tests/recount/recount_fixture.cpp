/*
 * Implements the two readers of RecountFixture. readSavedSheet runs the embedded xlrd script on
 * the saved exception sheet and returns the lines it prints, and savedRows keeps only the row
 * lines of that output so a test can compare values without formats. runPython receives the
 * script, the output file and the folder of the writer tests' helper module, which the script puts
 * first on sys.path so it can import page_records.
 */
#include "tests/recount/recount_fixture.h"

namespace {

// The exception sheet as python3-xlrd reads it: values, fills (as palette colours), fonts,
// widths, merges, alignment, borders, number formats, the built-in print names, and the
// page set-up records (decoded by the .xls writer tests' reader).
const char* kXlrdDump = R"(
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xlrd
from read_with_xlrd import page_records
path = sys.argv[1]
book = xlrd.open_workbook(path, formatting_info=True)
ws = book.sheet_by_index(0)
def xf(r, c):
    return book.xf_list[ws.cell_xf_index(r, c)]
def fill(r, c):
    x = xf(r, c)
    if x.background.fill_pattern != 1:
        return "-"
    return "%02X%02X%02X" % book.colour_map[x.background.pattern_colour_index]
def font(r, c):
    f = book.font_list[xf(r, c).font_index]
    return "%s/%g%s" % (f.name, f.height / 20, "/bold" if f.bold else "")
def text(r, c):
    if ws.cell_type(r, c) in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return ""
    v = ws.cell_value(r, c)
    if isinstance(v, float) and v == int(v):
        v = int(v)
    return "'%s" % v if isinstance(v, str) else str(v)
def borders(r, c):
    b = xf(r, c).border
    return "%d%d%d%d" % (b.left_line_style, b.right_line_style, b.top_line_style,
                         b.bottom_line_style)
print("sheets", ",".join(s.name for s in book.sheets()), "columns", ws.ncols)
print("merged", ws.merged_cells, "hidden", [r for r, i in ws.rowinfo_map.items() if i.hidden])
a1 = xf(0, 0)
print("title", text(0, 0), font(0, 0), fill(0, 0), a1.alignment.hor_align,
      a1.alignment.vert_align, ws.rowinfo_map[0].height / 20)
# As stored: the application's width plus its padding.
print("widths", [round(ws.colinfo_map[c].width / 256 - 0.7109375, 2) for c in range(13)])
for r in range(1, ws.nrows):
    print("row", r + 1, "|".join(text(r, c) for c in range(ws.ncols)))
    print("look", r + 1, fill(r, 0), fill(r, 1), fill(r, 9), fill(r, 10), fill(r, 12), font(r, 0),
          font(r, 12))
a = xf(2, 4).alignment
print("block", a.hor_align, a.vert_align, a.text_wrapped, "borders", borders(0, 0), borders(0, 12),
      borders(2, 4), borders(ws.nrows - 1, 12))
print("formats", [book.format_map[xf(2, c).format_key].format_str for c in range(13)])
print("item formats", [book.format_map[xf(r, 3).format_key].format_str for r in range(2, ws.nrows)])
for n in book.name_obj_list:
    print("name", n.name, n.scope, n.result.value[0].coords if n.result else None)
page = page_records(path)[0][0]
print("page", "portrait" if page["portrait"] else "landscape", "paper", page["paper"],
      "fit", page["fit_to_page"], page["fit_wide"], page["fit_tall"], "centred",
      page["center_horizontally"])
print("margins", round(page["left_margin"], 2), round(page["right_margin"], 2),
      round(page["top_margin"], 2), round(page["bottom_margin"], 2), round(page["footer_margin"], 2))
print("footer", page["footer"])
)";

}  // namespace

// The script prints one line per fact, led by a key word (sheets, merged, title, widths, row,
// look, block, formats, name, page, margins, footer); texts get a leading "'", whole floats drop
// ".0" (72.0 prints as 72), and a fill is its palette colour as RRGGBB hex, or "-" when the
// pattern is not 1.
std::vector<std::string> RecountFixture::readSavedSheet() const {
  // argv[1] is the saved output and argv[2] the helper folder, matching sys.argv in the script.
  return runPython(
      "xlrd", kXlrdDump,
      {outputHost().string(), (fs::path(STW_SOURCE_DIR) / "tests/xls_writer").string()});
}

std::vector<std::string> RecountFixture::savedRows() const {
  std::vector<std::string> rows;
  for (const auto& line : readSavedSheet()) {
    // rfind(prefix, 0) == 0 is a starts-with test; SKIP lines are kept so a caller finds the skip
    // reason in rows[0].
    if (line.rfind("row ", 0) == 0 || line.rfind("SKIP", 0) == 0) rows.push_back(line);
  }
  return rows;
}

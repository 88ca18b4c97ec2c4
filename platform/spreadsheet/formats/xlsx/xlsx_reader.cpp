/*
 * Reads an .xlsx package into a WorkbookModel. The package relationships lead to the workbook
 * part, and its relationships lead to styles, theme, shared strings and worksheets. Styles and
 * shared strings are read first, because each worksheet part is streamed through a SheetPartReader
 * that refers to them. Defined names and the active tab come last; they are mapped through the
 * positions of the sheets kept, because sheets of other types are skipped. A runtime_error or
 * bad_alloc from inside becomes a platform::Error that names the file.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"

#include <map>
#include <new>
#include <stdexcept>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_sheet_reader.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_styles_reader.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"
#include "platform/spreadsheet/formats/xlsx/xml_helpers.h"
#include "platform/spreadsheet/formats/xlsx/zip_package.h"
#include "platform/spreadsheet/types/detail/text_storage.h"

namespace spreadsheet::xlsx {
namespace {

[[noreturn]] void damaged(const std::string& what) {
  throw std::runtime_error("文件内容已损坏（" + what + "）");
}

void parse(pugi::xml_document& doc, std::string& xml, const std::string& part,
           unsigned options = pugi::parse_default) {
  // pugixml parses inside the string's own bytes, so the string must live as long as the document
  // does.
  if (!doc.load_buffer_inplace(xml.data(), xml.size(), options)) {
    damaged(part + " 的 XML 格式错误");
  }
}

std::string folderOf(const std::string& part) {
  // "xl/workbook.xml" gives "xl/"; a name without '/' gives "".
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

struct Relationship {
  std::string type;
  std::string target;  // resolved part name
};

// Relationships of `part` by id; empty when the part has none.
std::map<std::string, Relationship> readRelationships(ZipPackage& zip, const std::string& part) {
  const std::string folder = folderOf(part);
  const std::string name = part.substr(folder.size());
  // The relationships of "xl/workbook.xml" are read from "xl/_rels/workbook.xml.rels".
  std::optional<std::string> xml = zip.read(folder + "_rels/" + name + ".rels");
  std::map<std::string, Relationship> out;
  if (!xml) return out;
  pugi::xml_document doc;
  parse(doc, *xml, name + ".rels");
  forEachElement(child(doc, "Relationships"), "Relationship", [&](const pugi::xml_node& r) {
    // External targets such as web links are dropped; a later entry with the same Id replaces an
    // earlier one.
    if (std::string_view(r.attribute("TargetMode").value()) == "External") return;
    out[r.attribute("Id").value()] = {r.attribute("Type").value(),
                                      resolvePartName(folder, r.attribute("Target").value())};
  });
  return out;
}

std::string targetOfType(const std::map<std::string, Relationship>& rels, std::string_view type) {
  for (const auto& [id, rel] : rels) {
    // Matches on the end of the type URI, so any namespace prefix is accepted; of several matches,
    // the first in string order of the ids wins ("rId10" before "rId2").
    if (endsWith(rel.type, type)) return rel.target;
  }
  return {};
}

LargeBuffer<CellValue> readSharedStrings(ZipPackage& zip, const std::string& part) {
  LargeBuffer<CellValue> out;
  // No shared-strings relationship, or no such part, leaves the table empty.
  if (part.empty()) return out;
  std::optional<std::string> xml = zip.read(part);
  if (!xml) return out;
  pugi::xml_document doc;
  // A text of only spaces is the whole content of its <t>: kept, where the parser would
  // drop it as the whitespace between elements.
  parse(doc, *xml, "sharedStrings.xml", pugi::parse_default | pugi::parse_ws_pcdata_single);
  const pugi::xml_node sst = child(doc, "sst");
  // A uniqueCount of ten million or more reserves nothing, and the table then grows as items are
  // added.
  out.reserve(sst.attribute("uniqueCount").as_uint(0) < 10'000'000
                  ? sst.attribute("uniqueCount").as_uint(0)
                  : 0);
  std::string text;
  detail::TextPoolBuilder texts(xml->size());
  forEachElement(sst, "si", [&](const pugi::xml_node& si) {
    text.clear();
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
      const std::string_view name = localName(c);
      if (name == "t") {
        text += c.child_value();
      } else if (name == "r") {
        text += child(c, "t").child_value();  // rich-text runs; phonetic runs (rPh) left out
      }
    }
    // One entry for each <si>, empty ones included, so the n-th item stays at position n.
    out.push_back(texts.add(decodeXlsxEscapes(text)));
  });
  return out;
}

// Splits "Sheet1!$A$1:$B$2,'My sheet'!$1:$2" at commas outside quotes and drops the sheet.
std::vector<std::string> referenceAreas(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  bool quoted = false;
  for (char ch : text) {
    // A doubled quote inside a sheet name toggles twice and leaves the state unchanged, so a comma
    // inside quotes does not split.
    if (ch == '\'') quoted = !quoted;
    if (ch == ',' && !quoted) {
      out.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  out.push_back(current);
  for (std::string& area : out) {
    const std::size_t bang = area.rfind('!');
    // Everything up to the last '!' is dropped and every '$' is removed: "'My sheet'!$1:$2"
    // becomes "1:2".
    if (bang != std::string::npos) area.erase(0, bang + 1);
    std::erase(area, '$');
  }
  return out;
}

void applyDefinedName(std::string_view name, std::string_view text, SheetModel& sheet) {
  for (const std::string& area : referenceAreas(text)) {
    try {
      // parseRange reports an unreadable area with invalid_argument, caught below, so one bad area
      // does not stop the others.
      const CellRange range = parseRange(area, kXlsxMaxRows, kXlsxMaxCols);
      // Only a range that spans every column counts as title rows; titles given as columns, such
      // as "A:B", are not kept.
      const bool wholeRows = range.first.col == 1 && range.last.col == kXlsxMaxCols;
      if (name == "_xlnm.Print_Titles" && wholeRows) {
        sheet.pageSetup().printTitleRows = RowSpan{range.first.row, range.last.row};
      } else if (name == "_xlnm.Print_Area" && !sheet.pageSetup().printArea) {
        sheet.pageSetup().printArea = range;  // the first area of a multi-area print range
      }
    } catch (const std::invalid_argument&) {
      // "#REF!" and other references the program cannot follow are left out.
    }
  }
}

WorkbookModel readPackage(std::span<const std::uint8_t> bytes) {
  ZipPackage zip(bytes);
  std::string bookPart = targetOfType(readRelationships(zip, "_rels/.rels"), "/officeDocument");
  // Without a package relationship to the workbook, the usual part name is tried instead.
  if (bookPart.empty()) bookPart = "xl/workbook.xml";
  std::optional<std::string> bookXml = zip.read(bookPart);
  if (!bookXml) throw std::runtime_error("不是有效的 Excel 文件（缺少 workbook.xml）");
  const auto rels = readRelationships(zip, bookPart);

  WorkbookModel book(FileFormat::Xlsx);
  // An absent part gives readStyles an empty text.
  std::string stylesXml = zip.read(targetOfType(rels, "/styles")).value_or("");
  std::string themeXml = zip.read(targetOfType(rels, "/theme")).value_or("");
  const std::vector<StyleId> cellStyles = readStyles(stylesXml, themeXml, book.styles());
  const LargeBuffer<CellValue> sharedStrings =
      readSharedStrings(zip, targetOfType(rels, "/sharedStrings"));

  MergeAreaBudget mergeArea(bytes.size());
  pugi::xml_document doc;
  // Parsed in place, so bookXml must stay alive while `workbook` is in use.
  parse(doc, *bookXml, "workbook.xml");
  const pugi::xml_node workbook = child(doc, "workbook");
  std::map<int, int> sheetByFileIndex;  // chart sheets are skipped
  int fileIndex = 0;
  forEachElement(child(workbook, "sheets"), "sheet", [&](const pugi::xml_node& s) {
    // The position counts every <sheet>, skipped ones included, because localSheetId and activeTab
    // count them that way.
    const int index = fileIndex++;
    const auto rel = rels.find(attribute(s, "id").value());
    // Only worksheet relationships become sheets; a <sheet> whose relationship id is unknown is
    // skipped as well.
    if (rel == rels.end() || !endsWith(rel->second.type, "/worksheet")) return;
    // A worksheet named by the workbook but absent from the zip is treated as damage, not skipped.
    if (!zip.contains(rel->second.target)) damaged("缺少工作表 " + rel->second.target);
    SheetModel& sheet = book.addSheet(s.attribute("name").value());
    const SheetContext context{sharedStrings, cellStyles, mergeArea};
    SheetPartReader reader(context, sheet);
    // The part arrives in pieces as it is decompressed; finish is called once the stream ends.
    zip.stream(rel->second.target, [&reader](std::string_view piece) { reader.consume(piece); });
    reader.finish();
    // With a chart sheet first, file position 1 maps to model sheet 0.
    sheetByFileIndex[index] = book.sheetCount() - 1;
  });
  if (book.sheetCount() == 0) damaged("工作簿中没有工作表");

  forEachElement(child(workbook, "definedNames"), "definedName", [&](const pugi::xml_node& n) {
    const auto local = n.attribute("localSheetId");
    // Names without localSheetId apply to the whole workbook and are ignored here.
    if (!local) return;
    // An unreadable id gives -1, which, like the position of a skipped sheet, finds no entry.
    const auto it = sheetByFileIndex.find(local.as_int(-1));
    if (it != sheetByFileIndex.end()) {
      applyDefinedName(n.attribute("name").value(), n.child_value(), book.sheet(it->second));
    }
  });
  const int active =
      child(child(workbook, "bookViews"), "workbookView").attribute("activeTab").as_int();
  if (const auto it = sheetByFileIndex.find(active); it != sheetByFileIndex.end()) {
    book.setActiveSheet(it->second);
  }
  return book;
}

}  // namespace

WorkbookModel readXlsx(std::span<const std::uint8_t> bytes, const std::string& displayName) {
  // Exceptions of any other type pass through unchanged.
  try {
    return readPackage(bytes);
  } catch (const std::bad_alloc&) {
    throw platform::Error(platform::error_number::kOutOfMemory,
                          "无法打开文件 " + displayName + "：内存不足");
  } catch (const std::runtime_error& e) {
    throw platform::Error(platform::error_number::kApplicationDefined,
                          "无法打开文件 " + displayName + "：" + e.what());
  }
}

}  // namespace spreadsheet::xlsx

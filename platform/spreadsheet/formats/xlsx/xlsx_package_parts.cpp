/*
 * Writes the fixed-shape parts of an .xlsx package through an XmlStream: each writer emits a
 * declaration, one root element with its namespaces, and its children. The writers share one
 * numbering: sheet i (from 0) is part sheet{i+1}.xml, relationship rId{i+1} and sheetId i+1, and
 * styles and shared strings take the next two ids. writeContentTypes, writeWorkbook and
 * writeWorkbookRelationships must therefore be given the sheet count that the model holds. Print
 * areas and print title rows become names local to their sheet in the workbook part.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_package_parts.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/spreadsheet/formats/xlsx/xlsx_namespaces.h"
#include "platform/spreadsheet/formats/xlsx/xml_stream.h"

namespace spreadsheet::xlsx {
namespace {

// The types below are these prefixes followed by a suffix such as "worksheet" or "styles+xml".
constexpr const char* kOfficeRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kSpreadsheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.";

// The workbook window the application opens with when the file gives no other.
constexpr int kWindowLeft = 240, kWindowTop = 15, kWindowWidth = 16095, kWindowHeight = 9660;
// The calculation engine the file says it was last calculated with; every formula is
// calculated again when the file opens.
constexpr int kCalculationEngineId = 124519;

void writeDefault(XmlStream& xml, const char* extension, const char* type) {
  xml.start("Default");
  xml.attribute("Extension", extension);
  xml.attribute("ContentType", type);
  xml.endEmpty();
}

void writeOverride(XmlStream& xml, const std::string& part, const std::string& type) {
  xml.start("Override");
  // Override part names are absolute within the package, so "xl/workbook.xml" is written as
  // "/xl/workbook.xml".
  xml.attribute("PartName", "/" + part);
  xml.attribute("ContentType", type);
  xml.endEmpty();
}

void writeRelationship(XmlStream& xml, const std::string& id, const std::string& type,
                       const std::string& target) {
  xml.start("Relationship");
  xml.attribute("Id", id);
  xml.attribute("Type", type);
  xml.attribute("Target", target);
  xml.endEmpty();
}

// A sheet name as formulas write it: in quotes, a quote inside doubled.
std::string quotedSheetName(const std::string& name) {
  // O'Brien becomes 'O''Brien'; every name is quoted, whether it needs it or not.
  std::string out = "'";
  for (const char ch : name) {
    out += ch;
    if (ch == '\'') out += '\'';
  }
  return out + "'";
}

void writeDefinedName(XmlStream& xml, const char* name, int sheet, const std::string& value) {
  xml.start("definedName");
  xml.attribute("name", name);
  // localSheetId is the sheet's position from 0 in the <sheets> list written by writeWorkbook.
  xml.attribute("localSheetId", sheet);
  xml.endStart();
  xml.text(value);
  xml.end("definedName");
}

bool hasPrintNames(const SheetModel& sheet) {
  return sheet.pageSetup().printArea || sheet.pageSetup().printTitleRows;
}

// The print area and print titles of each sheet, as names local to it.
void writeDefinedNames(XmlStream& xml, const WorkbookModel& book) {
  bool any = false;
  // <definedNames> is written only when at least one sheet has a print area or print title rows,
  // so no empty element appears.
  for (int i = 0; i < book.sheetCount(); ++i) any = any || hasPrintNames(book.sheet(i));
  if (!any) return;
  xml.raw("<definedNames>");
  for (int i = 0; i < book.sheetCount(); ++i) {
    const SheetModel& sheet = book.sheet(i);
    const PageSetup& p = sheet.pageSetup();
    const std::string prefix = quotedSheetName(sheet.name()) + "!";
    if (p.printArea) {
      writeDefinedName(xml, "_xlnm.Print_Area", i, prefix + formatRange(*p.printArea, true));
    }
    if (p.printTitleRows) {
      // Title rows become a whole-row reference: rows 1 to 2 of Sheet1 give 'Sheet1'!$1:$2.
      writeDefinedName(xml, "_xlnm.Print_Titles", i,
                       prefix + "$" + std::to_string(p.printTitleRows->first) + ":$" +
                           std::to_string(p.printTitleRows->last));
    }
  }
  xml.raw("</definedNames>");
}

}  // namespace

std::string sheetPartName(int index) {
  // Index 0 gives xl/worksheets/sheet1.xml; writeWorkbookRelationships writes the same names
  // relative to xl/.
  return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml";
}

void writeContentTypes(XmlStream& xml, int sheetCount) {
  xml.declaration();
  xml.start("Types");
  xml.attribute("xmlns", kContentTypesNamespace);
  xml.endStart();
  // The defaults by extension cover relationship parts and any other .xml part; the overrides give
  // each known part its specific type.
  writeDefault(xml, "rels", "application/vnd.openxmlformats-package.relationships+xml");
  writeDefault(xml, "xml", "application/xml");
  writeOverride(xml, "docProps/app.xml",
                "application/vnd.openxmlformats-officedocument.extended-properties+xml");
  writeOverride(xml, "docProps/core.xml",
                "application/vnd.openxmlformats-package.core-properties+xml");
  const std::string spreadsheet = kSpreadsheetContentType;
  writeOverride(xml, "xl/workbook.xml", spreadsheet + "sheet.main+xml");
  // One override per sheet, under the same part names that sheetPartName gives the sheets.
  for (int i = 0; i < sheetCount; ++i) {
    writeOverride(xml, sheetPartName(i), spreadsheet + "worksheet+xml");
  }
  writeOverride(xml, "xl/sharedStrings.xml", spreadsheet + "sharedStrings+xml");
  writeOverride(xml, "xl/styles.xml", spreadsheet + "styles+xml");
  xml.end("Types");
}

void writePackageRelationships(XmlStream& xml) {
  xml.declaration();
  xml.start("Relationships");
  xml.attribute("xmlns", kPackageRelationshipsNamespace);
  xml.endStart();
  const std::string office = kOfficeRelationshipType;
  // The package's three relationships: the workbook part and the two document property parts.
  writeRelationship(xml, "rId1", office + "officeDocument", "xl/workbook.xml");
  writeRelationship(xml, "rId2",
                    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                    "core-properties",
                    "docProps/core.xml");
  writeRelationship(xml, "rId3", office + "extended-properties", "docProps/app.xml");
  xml.end("Relationships");
}

void writeAppProperties(XmlStream& xml, const WorkbookModel& book) {
  xml.declaration();
  xml.start("Properties");
  xml.attribute("xmlns",
                "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
  xml.attribute("xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes");
  xml.endStart();
  xml.raw("<DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>");
  xml.raw("<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\">");
  xml.raw("<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>");
  // HeadingPairs counts the worksheets and TitlesOfParts lists their names; both take sheetCount,
  // so the vector size agrees with the names written below.
  xml.integer(static_cast<std::uint64_t>(book.sheetCount()));
  xml.raw("</vt:i4></vt:variant></vt:vector></HeadingPairs>");
  xml.raw("<TitlesOfParts>");
  xml.start("vt:vector");
  xml.attribute("size", book.sheetCount());
  xml.attribute("baseType", "lpstr");
  xml.endStart();
  for (int i = 0; i < book.sheetCount(); ++i) xml.element("vt:lpstr", book.sheet(i).name());
  xml.raw("</vt:vector></TitlesOfParts>");
  xml.raw(
      "<LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
      "<HyperlinksChanged>false</HyperlinksChanged>");
  xml.end("Properties");
}

void writeCoreProperties(XmlStream& xml, std::time_t now) {
  // The calendar of <chrono>: the same on every system, with no C library call to differ.
  namespace chrono = std::chrono;
  // `now` counts seconds since the Unix epoch, which is what sys_seconds counts.
  const chrono::sys_seconds moment{chrono::seconds{now}};
  // floor, not truncation, so a moment before 1970 lands on its own day and the time of day stays
  // non-negative.
  const chrono::sys_days day = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date{day};
  const chrono::hh_mm_ss time{moment - day};
  char stamp[32];
  // now = 0 gives "1970-01-01T00:00:00Z".
  std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  xml.declaration();
  xml.start("cp:coreProperties");
  xml.attribute("xmlns:cp",
                "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
  xml.attribute("xmlns:dc", "http://purl.org/dc/elements/1.1/");
  xml.attribute("xmlns:dcterms", "http://purl.org/dc/terms/");
  xml.attribute("xmlns:dcmitype", "http://purl.org/dc/dcmitype/");
  xml.attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  xml.endStart();
  // The creator and last-modified-by elements are written empty.
  xml.raw("<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>");
  // Created and modified carry the same stamp.
  for (const char* element : {"dcterms:created", "dcterms:modified"}) {
    xml.start(element);
    xml.attribute("xsi:type", "dcterms:W3CDTF");
    xml.endStart();
    xml.raw(stamp);
    xml.end(element);
  }
  xml.end("cp:coreProperties");
}

void writeWorkbook(XmlStream& xml, const WorkbookModel& book, int activeSheet) {
  xml.declaration();
  xml.start("workbook");
  xml.attribute("xmlns", kSpreadsheetNamespace);
  xml.attribute("xmlns:r", kRelationshipsNamespace);
  xml.endStart();
  xml.raw("<workbookPr/>");
  xml.raw("<bookViews>");
  xml.start("workbookView");
  xml.attribute("xWindow", kWindowLeft);
  xml.attribute("yWindow", kWindowTop);
  xml.attribute("windowWidth", kWindowWidth);
  xml.attribute("windowHeight", kWindowHeight);
  // activeTab is left out for the first sheet, because 0 is its default.
  if (activeSheet != 0) xml.attribute("activeTab", activeSheet);
  xml.endEmpty();
  xml.raw("</bookViews>");
  xml.raw("<sheets>");
  for (int i = 0; i < book.sheetCount(); ++i) {
    xml.start("sheet");
    xml.attribute("name", book.sheet(i).name());
    // sheetId and r:id count positions from 1, matching the rIds that writeWorkbookRelationships
    // gives the sheets.
    xml.attribute("sheetId", i + 1);
    xml.attribute("r:id", "rId" + std::to_string(i + 1));
    xml.endEmpty();
  }
  xml.raw("</sheets>");
  // Defined names go after <sheets> and before <calcPr>, the order that the workbook schema
  // requires.
  writeDefinedNames(xml, book);
  xml.start("calcPr");
  xml.attribute("calcId", kCalculationEngineId);
  xml.attribute("fullCalcOnLoad", "1");
  xml.endEmpty();
  xml.end("workbook");
}

void writeWorkbookRelationships(XmlStream& xml, int sheetCount) {
  xml.declaration();
  xml.start("Relationships");
  xml.attribute("xmlns", kPackageRelationshipsNamespace);
  xml.endStart();
  const std::string office = kOfficeRelationshipType;
  for (int i = 0; i < sheetCount; ++i) {
    // Targets are relative to xl/, so the first sheet is "worksheets/sheet1.xml".
    writeRelationship(xml, "rId" + std::to_string(i + 1), office + "worksheet",
                      "worksheets/sheet" + std::to_string(i + 1) + ".xml");
  }
  // Styles and shared strings take the two ids after the sheets; with 3 sheets they are rId4 and
  // rId5.
  writeRelationship(xml, "rId" + std::to_string(sheetCount + 1), office + "styles", "styles.xml");
  writeRelationship(xml, "rId" + std::to_string(sheetCount + 2), office + "sharedStrings",
                    "sharedStrings.xml");
  xml.end("Relationships");
}

}  // namespace spreadsheet::xlsx

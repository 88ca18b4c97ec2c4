#pragma once
// The small parts of an .xlsx package around the sheets: content types, relationships,
// document properties and the workbook part with its sheet list and print names.

#include <ctime>

#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xlsx {

class XmlStream;

// [Content_Types].xml
void writeContentTypes(XmlStream& xml, int sheetCount);
// _rels/.rels
void writePackageRelationships(XmlStream& xml);
// docProps/app.xml
void writeAppProperties(XmlStream& xml, const WorkbookModel& book);
// docProps/core.xml, created and modified at `now`
void writeCoreProperties(XmlStream& xml, std::time_t now);
// xl/workbook.xml
void writeWorkbook(XmlStream& xml, const WorkbookModel& book, int activeSheet);
// xl/_rels/workbook.xml.rels: the sheets are rId1 to rIdN, then styles and shared strings.
void writeWorkbookRelationships(XmlStream& xml, int sheetCount);

// The part name of sheet `index` (from 0).
std::string sheetPartName(int index);

}  // namespace spreadsheet::xlsx

#pragma once
// Prints plain text (the instructions window's manual) on the default printer, or into a PDF
// in the folder named by STOCKTAKE_PRINT_PDF_DIR, on the column grid of a monospaced screen:
// a full-width character takes two columns, so the manual's boxes line up as on screen.

#include <QFont>
#include <QString>
#include <QStringList>

namespace printing {

// Throws platform::Error when no printer can be reached or the job cannot start.
void printText(const QStringList& lines, const QFont& font, const QString& jobName);

}  // namespace printing

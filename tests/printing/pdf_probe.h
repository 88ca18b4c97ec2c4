#pragma once
// Reads back PDFs with poppler's command-line tools (package poppler-utils) when installed.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace printing::testing {

inline bool havePoppler() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Page count by pdfinfo, else by counting the page objects of the file (Qt and LibreOffice
// write them uncompressed); -1 when it cannot tell.
inline int pdfPageCount(const QString& pdf) {
  if (havePoppler()) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  QFile file(pdf);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString raw = QString::fromLatin1(file.readAll());
  return static_cast<int>(
      raw.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// The text of one page (from 1), in reading order.
inline QString pdfPageText(const QString& pdf, int page) {
  return runTool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                  QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Whether `text` holds `wanted` as written: an ideograph read back as its radical (生 as
// ⽣ U+2F63, 页 as ⻚ U+2EDA) does not count, since a reader searching the PDF would not find it.
inline bool containsText(const QString& text, const QString& wanted) {
  return text.contains(wanted);
}

// The characters of `text` from the radical blocks (U+2E80 to U+2FDF).
inline QString radicalsIn(const QString& text) {
  QString found;
  for (QChar c : text) {
    if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) found += c;
  }
  return found;
}

}  // namespace printing::testing

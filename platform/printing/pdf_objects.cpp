/*
 * Splits a PDF written with a single cross-reference table into its header, object bodies and
 * trailer, so that bodies can be replaced and the file rebuilt with fresh offsets. parse finds the
 * table through the last startxref, keeps the in-use objects sorted by file offset so each object
 * ends where the next begins, and rejects any layout it does not expect. serialize writes the
 * objects back in that order and recomputes the table.
 */
#include "platform/printing/pdf_objects.h"

#include <QList>

namespace printing {
namespace {

constexpr int kXrefEntryLength = 20;  // "oooooooooo ggggg n \n"

// Reads the number on the line after the last "startxref"; it must point before that keyword.
std::optional<qsizetype> crossReferenceOffset(const QByteArray& file) {
  const qsizetype at = file.lastIndexOf("startxref");
  if (at < 0) return std::nullopt;
  bool ok = false;
  const qsizetype offset =
      file.mid(at + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
  if (!ok || offset <= 0 || offset >= at) return std::nullopt;
  return offset;
}

}  // namespace

std::optional<PdfObjects> PdfObjects::parse(const QByteArray& file) {
  const auto xref = crossReferenceOffset(file);
  if (!xref || !file.mid(*xref).startsWith("xref\n")) return std::nullopt;
  // Only one table section, for objects 0..size-1.
  const qsizetype sectionEnd = file.indexOf('\n', *xref + 5);
  const QList<QByteArray> section = file.mid(*xref + 5, sectionEnd - *xref - 5).split(' ');
  if (section.size() != 2 || section[0].trimmed() != "0") return std::nullopt;
  PdfObjects pdf;
  bool ok = false;
  pdf.size_ = section[1].trimmed().toInt(&ok);
  if (!ok || pdf.size_ < 1) return std::nullopt;
  // Entries start on the line after the "0 size" header, each exactly 20 bytes, so the trailer
  // must follow right after size of them.
  const qsizetype entries = sectionEnd + 1;
  const qsizetype trailer = entries + qsizetype(pdf.size_) * kXrefEntryLength;
  if (!file.mid(trailer).startsWith("trailer")) return std::nullopt;
  pdf.trailer_ = file.mid(trailer, file.lastIndexOf("startxref") - trailer);

  for (int number = 1; number < pdf.size_; ++number) {
    const QByteArray entry = file.mid(entries + qsizetype(number) * kXrefEntryLength, 20);
    // Byte 17 holds the in-use flag: in "0000001234 00000 n \n" the first ten bytes give offset
    // 1234. Free entries and object 0 are skipped.
    if (entry.size() != kXrefEntryLength || entry[17] != 'n') continue;
    const qsizetype offset = entry.left(10).toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= *xref) return std::nullopt;
    pdf.order_.emplace(offset, number);
  }
  if (pdf.order_.empty()) return std::nullopt;
  pdf.header_ = file.left(pdf.order_.begin()->first);
  for (auto it = pdf.order_.begin(); it != pdf.order_.end(); ++it) {
    const auto next = std::next(it);
    // The last object ends where the table begins.
    const qsizetype end = next == pdf.order_.end() ? *xref : next->first;
    const QByteArray object = file.mid(it->first, end - it->first);
    const QByteArray opening = QByteArray::number(it->second) + " 0 obj";
    const qsizetype close = object.lastIndexOf("endobj");
    if (!object.startsWith(opening) || close < 0) return std::nullopt;
    // The body keeps everything after "N 0 obj" up to the last endobj, so serialize restores it
    // byte for byte.
    pdf.bodies_.emplace(it->second, object.mid(opening.size(), close - opening.size()));
  }
  return pdf;
}

QByteArray PdfObjects::serialize() const {
  QByteArray out = header_;
  std::map<int, qsizetype> offsets;
  for (const auto& [offset, number] : order_) {
    offsets[number] = out.size();
    out += QByteArray::number(number) + " 0 obj" + bodies_.at(number) + "endobj\n";
  }
  const qsizetype xref = out.size();
  // Object 0 heads the free list; numbers without an object are written as free entries, so the
  // table keeps size_ entries.
  out += "xref\n0 " + QByteArray::number(size_) + "\n0000000000 65535 f \n";
  for (int number = 1; number < size_; ++number) {
    const auto it = offsets.find(number);
    out += it == offsets.end()
               ? QByteArray("0000000000 65535 f \n")
               : QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
  }
  out += trailer_ + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace printing

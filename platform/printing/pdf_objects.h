#pragma once
// A PDF file as Qt's PDF writer lays it out: a header, numbered objects one after the other,
// one cross-reference table and a trailer. Objects can be read and replaced, and the file is
// put together again with a cross-reference table that matches the new object sizes.

#include <QByteArray>
#include <map>
#include <optional>

namespace printing {

class PdfObjects {
 public:
  // nullopt when the file is not laid out this way (another producer, an incremental update).
  static std::optional<PdfObjects> parse(const QByteArray& file);

  // Object numbers in use, each with what stands between "N 0 obj" and "endobj".
  const std::map<int, QByteArray>& bodies() const { return bodies_; }
  void replace(int number, QByteArray body) { bodies_.at(number) = std::move(body); }

  // The whole file, objects in the order they were read.
  QByteArray serialize() const;

 private:
  QByteArray header_;
  std::map<int, QByteArray> bodies_;
  std::map<qsizetype, int> order_;  // original offset -> object number
  int size_ = 0;                    // entries of the cross-reference table
  QByteArray trailer_;              // from "trailer" up to "startxref"
};

}  // namespace printing

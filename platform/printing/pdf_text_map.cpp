/*
 * Corrects the ToUnicode maps of the Chinese fonts embedded in a PDF: where a face draws a CJK
 * radical with the same glyph as a unified ideograph, a map entry that names the radical is
 * rewritten to name the ideograph, so copied text reads as ordinary characters. repairPdfTextMap
 * parses the file with PdfObjects, matches each Type0 font's BaseFont to an installed Chinese face
 * by its PostScript name, takes that face's cached radical-to-ideograph table, and rewrites
 * uncompressed ToUnicode streams through parseCMap and writeCMap before saving the whole file
 * again.
 */
#include "platform/printing/pdf_text_map.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>
#include <map>
#include <mutex>

#include "platform/printing/font_mapping.h"
#include "platform/printing/pdf_objects.h"

namespace printing {
namespace {

// CJK Radicals Supplement and Kangxi Radicals.
constexpr char16_t kFirstRadical = 0x2E80;
constexpr char16_t kLastRadical = 0x2FDF;
// writeCMap splits its entries into blocks of at most this many.
constexpr int kMaxEntriesPerBlock = 100;  // the most a CMap block may hold

using RadicalIdeographs = QHash<char16_t, char16_t>;

bool isRadical(uint c) {
  return c >= kFirstRadical && c <= kLastRadical;
}

// Name 6 of the font's naming table, the name Qt's PDF writer gives the font.
QByteArray postScriptName(const QRawFont& font) {
  // u16 reads a big-endian 16-bit value and gives 0 past the table's end, so a missing or short
  // table yields no records and an empty name.
  const QByteArray table = font.fontTable("name");
  auto u16 = [&](qsizetype at) {
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
  };
  const int count = u16(2);
  const qsizetype strings = u16(4);
  for (int i = 0; i < count; ++i) {
    // Records are 12 bytes from offset 6: platform at +0, name ID at +6, length at +8 and string
    // offset at +10, relative to the string storage whose offset is read at 4.
    const qsizetype record = 6 + qsizetype(i) * 12;
    if (u16(record + 6) != 6) continue;
    const int platform = u16(record);
    const QByteArray raw = table.mid(strings + u16(record + 10), u16(record + 8));
    // Platform 1 strings are single-byte; platforms 0 and 3 store UTF-16BE, and keeping every
    // second byte gives the ASCII a PostScript name is made of.
    if (platform == 1) return raw;
    if (platform == 3 || platform == 0) {
      QByteArray ascii;
      for (qsizetype j = 1; j < raw.size(); j += 2) ascii += raw[j];
      return ascii;
    }
  }
  return {};
}

QList<quint32> glyphsOf(const QRawFont& font, char16_t first, char16_t last) {
  QString chars;
  // Counting in char32_t lets a range end at 0xFFFF without the counter wrapping. Each character
  // gets one glyph index; 0 means the face has no glyph for it.
  for (char32_t c = first; c <= last; ++c) chars += QChar(char16_t(c));
  return font.glyphIndexesForString(chars);
}

// Each radical the face draws with the glyph of a unified ideograph, with that ideograph.
RadicalIdeographs radicalIdeographs(const QRawFont& font) {
  std::unordered_map<quint32, char16_t> ideographOfGlyph;
  // emplace keeps the first ideograph seen for a glyph, so the first range wins when both ranges
  // share a glyph.
  for (auto [first, last] : {std::pair<char16_t, char16_t>{0x4E00, 0x9FFF}, {0x3400, 0x4DBF}}) {
    const QList<quint32> glyphs = glyphsOf(font, first, last);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      if (glyphs[i] != 0) ideographOfGlyph.emplace(glyphs[i], char16_t(first + i));
    }
  }
  RadicalIdeographs result;
  const QList<quint32> glyphs = glyphsOf(font, kFirstRadical, kLastRadical);
  // Radicals without a glyph, or with a glyph no ideograph uses, get no entry.
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    const auto it = ideographOfGlyph.find(glyphs[i]);
    if (glyphs[i] != 0 && it != ideographOfGlyph.end())
      result.insert(char16_t(kFirstRadical + i), it->second);
  }
  return result;
}

// The radicals of the Chinese face Qt embedded under this name; empty for another face.
const RadicalIdeographs& radicalsOfFace(const QByteArray& baseFont) {
  // The cache is shared by every call, so a mutex guards both lookup and fill.
  static std::mutex mutex;
  static QHash<QByteArray, RadicalIdeographs> faces;
  const std::lock_guard lock(mutex);
  const auto known = faces.constFind(baseFont);
  if (known != faces.constEnd()) return *known;
  // The entry is created before the search, so a name matching no Chinese face is cached as an
  // empty table and not searched again.
  RadicalIdeographs& result = faces[baseFont];
  for (const QString& family : chineseFamilies()) {
    // Regular and bold faces carry their own names, so both are tried for each family.
    for (const bool bold : {false, true}) {
      QFont font(family);
      font.setBold(bold);
      const QRawFont raw = QRawFont::fromFont(font);
      // Spaces in the face's name are compared as underscores.
      if (raw.isValid() && postScriptName(raw).replace(' ', '_') == baseFont) {
        result = radicalIdeographs(raw);
        return result;
      }
    }
  }
  return result;
}

// A ToUnicode CMap as Qt writes it: glyph number -> code point, in bfrange blocks.
struct CMap {
  QByteArray head, tail;          // around the mapping blocks
  std::map<uint, QByteArray> to;  // glyph -> destination (UTF-16BE, hex)
};

std::optional<CMap> parseCMap(const QByteArray& text) {
  static const QRegularExpression block(QStringLiteral(R"((\d+)\s+beginbf(range|char))"));
  static const QRegularExpression entry(
      QStringLiteral(R"(<([0-9A-Fa-f]+)>\s*(?:<([0-9A-Fa-f]+)>\s*)?(\[[^\]]*\]|<[0-9A-Fa-f]+>))"));
  static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
  // Latin-1 keeps one character per byte, so positions found in s also cut `text`.
  const QString s = QString::fromLatin1(text);
  const auto first = block.match(s);
  const qsizetype end = s.indexOf(QStringLiteral("endcmap"));
  // Everything before the first block becomes head and everything from endcmap becomes tail; only
  // blocks between them are read.
  if (!first.hasMatch() || end < first.capturedStart()) return std::nullopt;
  CMap cmap;
  cmap.head = text.left(first.capturedStart());
  cmap.tail = text.mid(end);
  qsizetype at = first.capturedStart();
  while (true) {
    const auto opening = block.match(s, at);
    if (!opening.hasMatch() || opening.capturedStart() > end) break;
    const bool ranges = opening.captured(2) == QLatin1String("range");
    const QString closing = ranges ? QStringLiteral("endbfrange") : QStringLiteral("endbfchar");
    const qsizetype stop = s.indexOf(closing, opening.capturedEnd());
    if (stop < 0) return std::nullopt;
    const QString body = s.mid(opening.capturedEnd(), stop - opening.capturedEnd());
    for (auto it = entry.globalMatch(body); it.hasNext();) {
      const auto m = it.next();
      const uint from = m.captured(1).toUInt(nullptr, 16);
      const uint to = ranges ? m.captured(2).toUInt(nullptr, 16) : from;
      // Rejects a bfchar entry with two source codes, a bfrange entry with one, a reversed range
      // and a span over 0xFFFF glyphs.
      if (ranges == m.captured(2).isEmpty() || to < from || to - from > 0xFFFF) return std::nullopt;
      const QString destination = m.captured(3);
      // An array gives one destination per glyph from `from` onward; destinations beyond `to` are
      // ignored.
      if (destination.startsWith(QLatin1Char('['))) {
        uint glyph = from;
        for (auto d = hex.globalMatch(destination); d.hasNext() && glyph <= to; ++glyph)
          cmap.to[glyph] = d.next().captured(1).toLatin1().toUpper();
      } else {
        // With a four-digit start, <0003> <0005> <0041> maps glyphs 3, 4 and 5 to 0041, 0042 and
        // 0043; a longer start is copied to every glyph unchanged.
        const QString start = destination.mid(1, destination.size() - 2);
        const uint code = start.toUInt(nullptr, 16);
        for (uint glyph = from; glyph <= to; ++glyph) {
          // A range counts up the last UTF-16 unit; Qt writes one unit per glyph.
          cmap.to[glyph] =
              start.size() == 4
                  ? QByteArray::number(code + glyph - from, 16).toUpper().rightJustified(4, '0')
                  : start.toLatin1().toUpper();
        }
      }
    }
    // The next block search starts at this block's end marker.
    at = stop;
  }
  return cmap;
}

QByteArray writeCMap(const CMap& cmap) {
  QByteArray out = cmap.head;
  auto it = cmap.to.begin();
  while (it != cmap.to.end()) {
    QByteArray entries;
    int n = 0;
    // Every entry is written as a bfchar pair in ascending glyph order with the glyph padded to
    // four hex digits, in blocks of at most 100: 250 entries give blocks of 100, 100 and 50.
    for (; it != cmap.to.end() && n < kMaxEntriesPerBlock; ++it, ++n) {
      entries += '<' + QByteArray::number(it->first, 16).toUpper().rightJustified(4, '0') + "> <" +
                 it->second + ">\n";
    }
    out += QByteArray::number(n) + " beginbfchar\n" + entries + "endbfchar\n";
  }
  return out + cmap.tail;
}

// The mended ToUnicode stream object, or nothing when no entry names a radical of the face.
std::optional<QByteArray> mendedToUnicode(const QByteArray& object,
                                          const RadicalIdeographs& radicals, int& changed) {
  // Only a stream whose dictionary holds just a direct /Length, within its first 80 bytes, is
  // read; its data is that many bytes after "stream\n".
  static const QRegularExpression directLength(QStringLiteral(R"(^\s*<<\s*/Length (\d+)\s*>>)"));
  const auto length = directLength.match(QString::fromLatin1(object.left(80)));
  const qsizetype start = object.indexOf("stream\n");
  if (!length.hasMatch() || start < 0) return std::nullopt;  // compressed or unusual
  const QByteArray data = object.mid(start + 7, length.captured(1).toLongLong());
  auto cmap = parseCMap(data);
  if (!cmap) return std::nullopt;
  int mended = 0;
  for (auto& [glyph, destination] : cmap->to) {
    // Only one-unit destinations of four hex digits can name a radical.
    if (destination.size() != 4) continue;
    const uint code = destination.toUInt(nullptr, 16);
    if (!isRadical(code)) continue;
    const auto ideograph = radicals.constFind(char16_t(code));
    if (ideograph == radicals.constEnd()) continue;
    destination = QByteArray::number(uint(*ideograph), 16).toUpper();
    ++mended;
  }
  if (mended == 0) return std::nullopt;
  // changed grows only when the stream is actually replaced.
  changed += mended;
  const QByteArray text = writeCMap(*cmap);
  // The body starts with a newline because serialize writes it right after "N 0 obj"; /Length is
  // recomputed for the rewritten map.
  return "\n<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text +
         "\nendstream\n";
}

}  // namespace

int repairPdfTextMap(const QString& pdfPath) {
  QFile in(pdfPath);
  if (!in.open(QIODevice::ReadOnly)) return 0;
  auto pdf = PdfObjects::parse(in.readAll());
  // Closed before the same path is written again below.
  in.close();
  if (!pdf) return 0;
  static const QRegularExpression baseFont(QStringLiteral(R"(/BaseFont\s*/([^\s/<>\[\]()]+))"));
  static const QRegularExpression toUnicode(QStringLiteral(R"(/ToUnicode\s+(\d+)\s+0\s+R)"));
  int changed = 0;
  std::map<int, QByteArray> replacements;
  for (const auto& [number, body] : pdf->bodies()) {
    // Only composite font dictionaries are searched for a BaseFont and a ToUnicode reference.
    if (!body.contains("/Subtype /Type0")) continue;
    const QString dict = QString::fromLatin1(body);
    const auto name = baseFont.match(dict);
    const auto map = toUnicode.match(dict);
    if (!name.hasMatch() || !map.hasMatch()) continue;
    const RadicalIdeographs& radicals = radicalsOfFace(name.captured(1).toLatin1());
    const auto target = pdf->bodies().find(map.captured(1).toInt());
    // An empty table means no Chinese face with shared radical glyphs matched this name; a
    // reference to no object is skipped too.
    if (radicals.isEmpty() || target == pdf->bodies().end()) continue;
    if (auto mended = mendedToUnicode(target->second, radicals, changed))
      replacements[target->first] = std::move(*mended);
  }
  if (replacements.empty()) return 0;
  // Replacements are applied after the loop, since bodies() is iterated above.
  for (auto& [number, body] : replacements) pdf->replace(number, std::move(body));
  QSaveFile out(pdfPath);
  // QSaveFile writes to a temporary file and replaces the PDF only on commit, so a failed write
  // leaves the original in place and the function reports 0.
  if (!out.open(QIODevice::WriteOnly) || out.write(pdf->serialize()) < 0 || !out.commit()) return 0;
  return changed;
}

}  // namespace printing

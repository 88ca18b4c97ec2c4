#pragma once
// Cell texts laid out once and kept: the shaped lines and the size of a text in a font, on
// one line or wrapped to a width (in the lines of semantics/text_lines.h, which AutoFit counts)
// with its lines aligned. Drawn through the layout, the text
// keeps its characters, so a PDF maps every glyph back to the right character. Print sheets repeat
// their title rows on every page and many values down the columns, so most texts are laid out only
// once.

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "platform/spreadsheet/types/style.h"

class QPaintDevice;
class QPainter;

namespace printing {

struct LaidOutText {
  std::shared_ptr<QTextLayout> layout;  // lines positioned from the top-left corner
  std::vector<double> lineScales;       // each line's horizontal squeeze; 1: none
  QSizeF size;                          // width of the widest line as drawn, height of all lines

  // Draws the lines with the top-left corner at `origin`.
  void draw(QPainter& painter, QPointF origin) const;
};

class CellTextLayouts {
 public:
  enum class LineAlign { Left, Center, Right };

  // `wrapWidth` < 0: one line. Line breaks in a text are kept only when it wraps, as the
  // application shows them. `font` is `cellFont` as painted; `fontKey` names the pair. The
  // device gives the font metrics; a new device empties the cache.
  const LaidOutText& get(const QFont& font, const spreadsheet::Font& cellFont, quint32 fontKey,
                         const QString& text, double wrapWidth, LineAlign align,
                         const QPaintDevice* device);

 private:
  struct Key {
    quint32 fontKey;
    QString text;
    qint64 width;  // 1/100 point; -1 for one line
    int align;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, key.fontKey, key.text, key.width, key.align);
  }
  QHash<Key, LaidOutText> cache_;
  const QPaintDevice* device_ = nullptr;
};

}  // namespace printing

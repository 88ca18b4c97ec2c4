#include "platform/printing/font_mapping.h"

#include <QPaintDevice>

namespace printing {
namespace {

const QString kSerifSc = QStringLiteral("Noto Serif CJK SC");
const QString kSansSc = QStringLiteral("Noto Sans CJK SC");
const QString kMonoSc = QStringLiteral("Noto Sans Mono CJK SC");

bool isOneOf(const QString& name, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (name.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

QStringList chineseFamilies() {
  return {kSerifSc, kSansSc, kMonoSc};
}

QStringList substituteFamilies(const QString& name) {
  if (isOneOf(name, {"宋体", "新宋体", "SimSun", "NSimSun", "仿宋", "FangSong", "楷体", "KaiTi"})) {
    return {kSerifSc, kSansSc};
  }
  if (isOneOf(name, {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei", "等线", "DengXian"})) {
    return {kSansSc, kSerifSc};
  }
  if (isOneOf(name, {"Courier New", "Courier", "Consolas", "Lucida Console"})) {
    // The CJK mono face first: its Chinese characters are exactly two of its Latin columns
    // wide, as on the screen's grid, so a printed line keeps its columns and its characters
    // stand close enough for a PDF's text to read as words.
    return {kMonoSc, QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
  }
  if (isOneOf(name, {"Times New Roman", "Times", "Cambria", "Georgia"})) {
    return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), kSerifSc};
  }
  // Arial, Calibri, Tahoma and any other Latin face: a sans font, Chinese from the SC face.
  return {name, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), kSansSc};
}

QFont paperFont(const spreadsheet::Font& font, const QPaintDevice& device) {
  QFont f;
  f.setFamilies(substituteFamilies(QString::fromStdString(font.name)));
  f.setPointSizeF(std::max(1.0, font.size) * 72.0 / device.logicalDpiY());
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikeout);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont paperFont(const QFont& font, const QPaintDevice& device) {
  QFont f(font);
  f.setFamilies(substituteFamilies(font.family()));
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
  f.setPointSizeF(points * 72.0 / device.logicalDpiY());
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace printing

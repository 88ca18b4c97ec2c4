/*
 * Expands one header or footer section into formatted runs. The section is scanned once: plain
 * characters gather in a literal buffer, and each & code either appends a field value or changes
 * the current format held by a RunBuilder. RunBuilder merges neighbouring text of equal format
 * into one run, and plainText joins the run texts without their formatting.
 */
#include "platform/printing/header_footer.h"

#include <cctype>

namespace printing {
namespace {

// Sets both flags from the style words instead of toggling them, so "Regular" or any other word
// clears bold and italic, while "Bold Italic" or "加粗 倾斜" sets both.
void applyStyle(const QString& style, HeaderFooterRun& format) {
  const QString s = style.trimmed();
  format.bold = s.contains(QStringLiteral("加粗")) || s.contains(QStringLiteral("粗体")) ||
                s.contains(QStringLiteral("Bold"), Qt::CaseInsensitive);
  format.italic = s.contains(QStringLiteral("倾斜")) || s.contains(QStringLiteral("斜体")) ||
                  s.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) ||
                  s.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive);
}

class RunBuilder {
 public:
  // Empty text adds no run. Text joins the last run when that run's format equals the current one,
  // so "x&B&By" stays one run.
  void append(const QString& text) {
    if (text.isEmpty()) return;
    if (!runs_.empty() && sameFormat(runs_.back(), current_)) {
      runs_.back().text += text;
    } else {
      HeaderFooterRun run = current_;
      run.text = text;
      runs_.push_back(std::move(run));
    }
  }
  HeaderFooterRun& format() { return current_; }
  std::vector<HeaderFooterRun> take() { return std::move(runs_); }

 private:
  // Compares every field but the text.
  static bool sameFormat(const HeaderFooterRun& a, const HeaderFooterRun& b) {
    return a.fontName == b.fontName && a.size == b.size && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.strikeout == b.strikeout;
  }
  HeaderFooterRun current_;
  std::vector<HeaderFooterRun> runs_;
};

}  // namespace

std::vector<HeaderFooterRun> expandHeaderFooter(std::string_view section,
                                                const HeaderFooterContext& context) {
  RunBuilder out;
  std::string literal;
  // Emits the gathered characters in the format in force before the code that follows them.
  auto flush = [&] {
    out.append(QString::fromStdString(literal));
    literal.clear();
  };
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    // A lone '&' at the very end is printed as itself.
    if (c != '&' || i + 1 >= section.size()) {
      literal += c;
      continue;
    }
    const char code = section[++i];
    // "&&" stays in the literal buffer, so it joins the surrounding text without a flush.
    if (code == '&') {
      literal += '&';
      continue;
    }
    flush();
    switch (std::toupper(static_cast<unsigned char>(code))) {
      case 'P':
        out.append(QString::number(context.page));
        break;
      case 'N':
        out.append(QString::number(context.pages));
        break;
      case 'D':
        out.append(context.now.date().toString(QStringLiteral("yyyy/M/d")));
        break;
      case 'T':
        out.append(context.now.time().toString(QStringLiteral("H:mm")));
        break;
      case 'A':
        out.append(context.sheetName);
        break;
      case 'F':
        out.append(context.fileName);
        break;
      case 'B':
        out.format().bold = !out.format().bold;
        break;
      case 'I':
        out.format().italic = !out.format().italic;
        break;
      case 'U':
        out.format().underline = !out.format().underline;
        break;
      case 'S':
        out.format().strikeout = !out.format().strikeout;
        break;
      case 'K':
        // Skips the six colour digits, clamped to the last index; the loop's ++i then steps past
        // them.
        i = std::min(section.size() - 1, i + 6);
        break;  // &KRRGGBB colour
      case '"': {
        // Without a closing quote the rest of the section is the font spec and the loop ends.
        // &"Arial,Bold" sets the name Arial, sets bold and clears italic; &"-,Italic" keeps the
        // font and sets only italic.
        const std::size_t end = section.find('"', i + 1);
        const std::string_view spec =
            section.substr(i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1);
        i = end == std::string_view::npos ? section.size() : end;
        const std::size_t comma = spec.find(',');
        const QString name = QString::fromUtf8(spec.substr(0, comma).data(),
                                               static_cast<qsizetype>(spec.substr(0, comma).size()))
                                 .trimmed();
        if (name != QStringLiteral("-")) out.format().fontName = name;
        if (comma != std::string_view::npos) {
          const std::string_view style = spec.substr(comma + 1);
          applyStyle(QString::fromUtf8(style.data(), static_cast<qsizetype>(style.size())),
                     out.format());
        }
        break;
      }
      default:
        // Takes every digit that follows, so "&12" sets 12 points; i ends on the last digit so the
        // loop resumes after it.
        if (std::isdigit(static_cast<unsigned char>(code))) {
          std::size_t end = i;
          while (end < section.size() && std::isdigit(static_cast<unsigned char>(section[end])))
            ++end;
          out.format().size = std::stod(std::string(section.substr(i, end - i)));
          i = end - 1;
        }
        break;  // &L &C &R &G &X &Y &E &Z and unknown codes print nothing
    }
  }
  // Emits the literal text left after the last code.
  flush();
  return out.take();
}

QString plainText(const std::vector<HeaderFooterRun>& runs) {
  QString text;
  for (const HeaderFooterRun& run : runs) text += run.text;
  return text;
}

}  // namespace printing

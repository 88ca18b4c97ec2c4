#include "platform/printing/text_printing.h"

#include "platform/error.h"

namespace printing {

// Temporary until the printer layer lands.
void printText(const QStringList&, const QFont&, const QString&) {
  throw platform::Error(482, "打印机错误: 尚不能打印");
}

}  // namespace printing

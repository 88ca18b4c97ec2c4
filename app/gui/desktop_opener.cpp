#include "app/gui/desktop_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace gui {

namespace {

const char* const kOpener = "xdg-open";
constexpr int kStartTimeoutMs = 3000;
// xdg-open hands the address on and exits, with a failure status when nothing could take it.
// On a desktop it knows no tool of, it runs the program itself and stays until that ends:
// still running after this long, it has found one.
constexpr int kAnswerTimeoutMs = 2000;

}  // namespace

bool openWithDesktop(const QUrl& url) {
  // Parented to the application: one still running after the wait is left to finish.
  auto* opener = new QProcess(QCoreApplication::instance());
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->start(QString::fromLatin1(kOpener),
                {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  if (!opener->waitForStarted(kStartTimeoutMs)) {
    opener->deleteLater();
    // No xdg-open: Qt's own search (a browser on the PATH, the desktop portal) may still
    // find one.
    return QDesktopServices::openUrl(url);
  }
  if (!opener->waitForFinished(kAnswerTimeoutMs)) return true;
  return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
}

}  // namespace gui

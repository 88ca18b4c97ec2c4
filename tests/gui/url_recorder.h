#pragma once
// Takes the place of the desktop's URL opener in tests and keeps what it was asked to open.

#include <QList>
#include <QObject>
#include <QUrl>

namespace guitest {

class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls << url; }
};

}  // namespace guitest

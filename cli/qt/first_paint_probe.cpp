// For measuring how soon the window is there: with STOCKTAKE_EXIT_AFTER_FIRST_PAINT set, the
// program ends (exit 0) as soon as a window has painted for the first time.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdlib>

namespace {

class FirstPaintProbe : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      QCoreApplication::instance()->removeEventFilter(this);
      QCoreApplication::exit(0);
    }
    return false;
  }
};

void installFirstPaintProbe() {
  if (std::getenv("STOCKTAKE_EXIT_AFTER_FIRST_PAINT") == nullptr) return;
  auto* application = QCoreApplication::instance();
  application->installEventFilter(new FirstPaintProbe(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintProbe)

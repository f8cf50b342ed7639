// The start-up floor: the least a Qt 6 Widgets program does to show a window
// of the splash's size and, on a click, a second window of the Step 1
// window's size, both titled "Dwellwise floor" (the timer finds the
// windows whose title begins with "Dwellwise "). The start-up benchmark
// (scripts/startup-bench.sh) times Dwellwise against it.
// Closing the second window, Escape in it, or SIGTERM (what the benchmark
// sends) ends the program.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("Dwellwise floor");

class Second final : public QWidget {
  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            QApplication::quit();
        }
    }
};

class First final : public QWidget {
  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || second_) {
            return;
        }
        second_ = std::make_unique<Second>();
        second_->setWindowTitle(kTitle);
        second_->setFixedSize(630, 519);
        second_->show();
        hide();
    }

  private:
    std::unique_ptr<Second> second_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    First first;
    first.setWindowTitle(kTitle);
    first.setFixedSize(619, 523);
    first.show();
    return app.exec();
}

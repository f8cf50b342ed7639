// Placeholder until the tests of this file are written.
#include <QTest>

class Placeholder : public QObject {
    Q_OBJECT
};

QTEST_MAIN(Placeholder)
#include "step3_window_test.moc"

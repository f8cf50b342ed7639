// Placeholder until the tests of this file are written.
#include <QTest>

class Placeholder : public QObject {
    Q_OBJECT
};

QTEST_MAIN(Placeholder)
#include "window_stack_test.moc"

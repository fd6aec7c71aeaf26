/*
 * Walks the Tab stops of a started main window and checks them both ways: each stop is seen on
 * screen, and the widgets of L(0), L(1) and T are among the stops. The function ending in _data
 * supplies two rows, which Qt Test feeds to the test one after the other; the second shrinks the
 * window to its minimum size first.
 */
#include "support/harness.h"

#include <QTest>

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "support/focuschain.h"

namespace {

QString describe(const QWidget &widget)
{
    return QStringLiteral("%1 \"%2\"").arg(widget.metaObject()->className(), widget.objectName());
}

} // namespace

// The Tab key takes the focus only to controls the user sees.
class MainWindowFocusTest : public QObject {
    Q_OBJECT

private slots:
    void theTabKeyVisitsOnlyWhatIsSeen_data()
    {
        QTest::addColumn<bool>("smallest");
        QTest::newRow("opening size") << false;
        QTest::newRow("smallest size, the sidebar cut") << true;
    }
    void theTabKeyVisitsOnlyWhatIsSeen()
    {
        QFETCH(bool, smallest);
        auto program = testsupport::startWithThreeApplications();
        W1 &window = W1::get();
        QWidget &shown = *window.widget();
        shown.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        if (smallest) {
            shown.resize(shown.minimumSize());
            // The window system may apply a resize later, so the size is awaited and pending
            // events are run before the stops are collected; otherwise they could be judged by the
            // old layout.
            QVERIFY(QTest::qWaitFor([&] { return shown.size() == shown.minimumSize(); }));
            QCoreApplication::processEvents();
        }
        const int storeCursor = window.L(2).listIndex();
        window.L(1).setFocus();

        const QList<QWidget *> stops = testsupport::tabStops(shown);

        for (const QWidget *stop : stops)
            QVERIFY2(testsupport::seenOnScreen(*stop), qPrintable(describe(*stop)));
        const QList<platform::Control *> seen{&window.L(0), &window.L(1), window.T};
        for (const platform::Control *control : seen)
            QVERIFY2(stops.contains(control->widget()), qPrintable(control->name()));
        QCOMPARE(window.L(2).listIndex(), storeCursor);
    }
};

ZQ_TEST(MainWindowFocusTest)

#include "focus_test.moc"

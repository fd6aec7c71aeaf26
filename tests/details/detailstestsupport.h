#pragma once
// What the detail-window tests share: the program over the three applications of the main-window
// fixtures, a way to select one by name, and the boxes the user saw.

#include <QStringList>
#include <QTest>
#include <memory>

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/dialogscript.h"

namespace testsupport {

inline void selectApplication(const QString &name)
{
    platform::ListBox &applications = W1::get().L(1);
    for (int row = 0; row < applications.listCount(); ++row) {
        if (applications.cell(row, 0) == name)
            applications.setListIndex(row);
    }
    QCOMPARE(applications.cell(applications.listIndex(), 0), name);
}

// The message boxes shown so far, as "message / explanation @ owner title".
inline QStringList shownMessages()
{
    QStringList seen;
    for (const platform::testing::ShownBox &box : platform::testing::shownBoxes())
        seen << box.message + " / " + box.explanation + " @ " + box.owner;
    return seen;
}

inline QString mainWindowBox(const QString &message, const QString &explanation)
{
    return message + " / " + explanation + " @ " + W1::get().title();
}

// Fails the test when a message box came unexpected, then ends the program.
inline void stopProgram(std::unique_ptr<ProgramFixture> &program)
{
    const QStringList failures = program->dialogFailures;
    program.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
}

} // namespace testsupport

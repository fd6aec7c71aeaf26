#pragma once
// What the window tests share: the program over a fresh data folder, with a country table; a message
// box the test did not expect fails it.

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>

#include "shell/programfixture.h"
#include "shell/state.h"

// 155 store codes shaped like the country table: "ae" first, "fr" at 47, "us" at 145.
inline QStringList countryCodes()
{
    QStringList codes;
    for (int row = 0; row < 155; ++row)
        codes << QStringLiteral("c%1").arg(row);
    codes[0] = QStringLiteral("ae");
    codes[47] = QStringLiteral("fr");
    codes[145] = QStringLiteral("us");
    return codes;
}

class WindowsFixture : public ProgramFixture {
public:
    explicit WindowsFixture(const QString &language = QString(),
                            const std::function<void(ProgramFixture &)> &beforeStart = {})
        : ProgramFixture(language, beforeStart)
    {
        if (ZQ::ar1.size() != 155)
            ZQ::ar1 = countryCodes();
    }
    ~WindowsFixture()
    {
        if (!dialogFailures.isEmpty())
            QTest::qFail(qPrintable(dialogFailures.join("; ")), __FILE__, __LINE__);
    }
};

// Destroys the windows that have been closed (their deletion is deferred).
inline void disposeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

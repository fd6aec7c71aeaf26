#pragma once
// The program started over a data folder: empty, or holding the three followed applications of
// tests/fixtures/mainwindow ("Tide Table" 111111111 with two reviews and artwork, "Pocket Ledger"
// 222222222 with neither, "Night Sky Atlas" 333333333 with five reviews and artwork, listed last).

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <memory>

#include "mainwindow/mainwindow.h"
#include "shell/programfixture.h"

namespace testsupport {

inline const QString mainWindowFixtures = QStringLiteral(ZQ_TEST_FIXTURES "/mainwindow");

inline QByteArray mainWindowFixtureFile(const QString &name)
{
    QFile file(mainWindowFixtures + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void copyThreeApplications(ProgramFixture &program)
{
    const QStringList names = QDir(mainWindowFixtures).entryList(QDir::Files);
    for (const QString &name : names)
        program.writeDataFile(name, mainWindowFixtureFile(name));
}

inline std::unique_ptr<ProgramFixture> startWithThreeApplications(const QString &language = QString())
{
    return std::make_unique<ProgramFixture>(language, copyThreeApplications);
}

inline std::unique_ptr<ProgramFixture> startWith(const std::function<void(ProgramFixture &)> &prepare,
                                                 int boxesAtStart = 0)
{
    return std::make_unique<ProgramFixture>(QString(), prepare, boxesAtStart);
}

// The five star counters W1.LX1(1) to W1.LX1(5), 1 star first.
inline QStringList starCounters()
{
    QStringList counts;
    for (int stars = 1; stars <= 5; ++stars)
        counts << W1::get().LX1(stars).text();
    return counts;
}

} // namespace testsupport

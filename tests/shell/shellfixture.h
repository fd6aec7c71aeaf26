#pragma once
// A fresh data folder and fresh module state for one test; the language of the texts can be chosen.

#include <QFile>

#include "platform/localisation.h"
#include "shell/state.h"
#include "support/datafolder.h"

class ShellFixture {
public:
    ShellFixture() { ZQ::resetState(); }
    ~ShellFixture()
    {
        useLanguage(QString());
        ZQ::resetState();
    }
    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    // "fr", "de", ...; empty for the system's language (English under the tests' C locale).
    static void useLanguage(const QString &language) { platform::testing::setLanguage(language); }

    QString dataPath(const QString &name) const { return folder.filePath(name); }

    void writeDataFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(dataPath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QByteArray readDataFile(const QString &name) const
    {
        QFile file(dataPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    testsupport::TemporaryDataFolder folder;
};

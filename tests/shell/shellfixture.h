#pragma once
// A fresh data folder and fresh module state for one test; the language of the texts can be chosen.

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/folders.h"
#include "shell/state.h"

class ShellFixture {
public:
    ShellFixture()
    {
        platform::testing::setFolderRoot(root.path());
        ZQ::resetState();
    }
    ~ShellFixture()
    {
        useLanguage(QString());
        platform::testing::setFolderRoot(QString());
        ZQ::resetState();
    }
    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    // "fr", "de", ...; empty for the tests' own (English) localisation.
    static void useLanguage(const QString &language)
    {
        QLocale::setDefault(language.isEmpty() ? QLocale::c() : QLocale(language));
    }

    QString dataPath(const QString &name) const { return platform::dataFolderPath() + "/" + name; }

    void writeDataFile(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(platform::dataFolderPath());
        QFile file(dataPath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QByteArray readDataFile(const QString &name) const
    {
        QFile file(dataPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir root;
};

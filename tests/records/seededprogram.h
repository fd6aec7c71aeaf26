#pragma once
// The program started over a data folder that already holds files: by default the main window's
// fixtures (three applications "Tide Table" 111111111, "Pocket Ledger" 222222222 and "Night Sky Atlas"
// 333333333; reviews and artwork of the first and the third) and the files a removal must leave alone.
// Message boxes are answered from a script; a box the test did not expect fails it.

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

#include "mainwindow/mainwindow.h"
#include "platform/application.h"
#include "platform/dialogscript.h"
#include "platform/window.h"
#include "shell/app.h"
#include "shell/programfixture.h"
#include "shell/startup.h"

namespace testsupport {

class SeededProgram : public ShellFixture {
public:
    enum class Files { MainWindowFixtures, None };

    // `language`: "fr", ...; empty for the system's language (English under the tests' C locale).
    explicit SeededProgram(Files files = Files::MainWindowFixtures, const QString &language = QString())
    {
        useLanguage(language);
        if (files == Files::MainWindowFixtures)
            seed();
        start();
    }
    ~SeededProgram()
    {
        stop();
        if (!failures.isEmpty())
            QTest::qFail(qPrintable(failures.join("; ")), __FILE__, __LINE__);
    }

    // Quits as the user does (the main window saves what it shows), then starts again over the same folder.
    void restart()
    {
        App::get().quit(0);
        stop();
        start();
    }

    W1 &main() const { return W1::get(); }

    // The next message box is answered with `button`; `whileShown` runs while it is up.
    static void answer(platform::MessageDialog::Button button, std::function<void()> whileShown = {})
    {
        platform::testing::ScriptedAnswer scripted;
        scripted.kind = platform::testing::ShownBox::Kind::Message;
        scripted.button = button;
        scripted.whileShown = std::move(whileShown);
        platform::testing::queueAnswer(scripted);
    }
    // The next pop-up menu chooses its item of that text or name.
    static void choose(const QString &item)
    {
        platform::testing::ScriptedAnswer scripted;
        scripted.kind = platform::testing::ShownBox::Kind::PopupMenu;
        scripted.itemText = item;
        platform::testing::queueAnswer(scripted);
    }
    static const QList<platform::testing::ShownBox> &shown() { return platform::testing::shownBoxes(); }

    // Every file of the data folder, by name, with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> contents;
        const QDir data(folder.path());
        for (const QString &name : data.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            contents.insert(name, readDataFile(name));
        return contents;
    }

    QStringList failures;

private:
    void seed()
    {
        const QDir fixtures(QStringLiteral(ZQ_TEST_FIXTURES "/mainwindow"));
        for (const QString &name : fixtures.entryList(QDir::Files))
            QFile::copy(fixtures.filePath(name), dataPath(name));
        writeDataFile(QStringLiteral("_ZQlogs.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<logs/>\n");
        for (const char *name : {"111111111_A.xml", "333333333_A.xml", "333333333_fr_1.json",
                                 "444444444_A.xml", "444444444_R.xml", "444444444_.png", "11111111_R.xml",
                                 "1111111111_.png", "111111111_R.xml.bad"})
            writeDataFile(QString::fromLatin1(name), QByteArray("kept: ") + name);
        QDir(folder.path()).mkdir(QStringLiteral("render"));
    }

    void start()
    {
        platform::testing::startDialogScript([this](const QString &failure) { failures << failure; });
        app = ZQ::startApplication();
    }

    void stop()
    {
        app.reset();
        platform::testing::destroyAllWindows();
        platform::testing::stopDialogScript();
    }

    std::unique_ptr<App> app;
};

} // namespace testsupport

#include "support/harness.h"

#include <QDir>
#include <QTest>

#include "fetch/refreshreviews.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/preferences.h"

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    void aMessageBoxHasOneDefaultButtonAndTheCallerGoesOn()
    {
        ProgramFixture program;
        ProgramFixture::expectMessageBox();
        bool wentOn = false;
        ZQ::message_("Infeasible refresh.", "Before refreshing reviews <b>for</b> an application & more.", W1::get());
        wentOn = true;
        QVERIFY(wentOn);
        QVERIFY(program.dialogFailures.isEmpty());
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        const platform::testing::ShownBox &box = platform::testing::shownBoxes().first();
        QCOMPARE(box.buttons, QStringList{"action"});
        QCOMPARE(box.message, QString("Infeasible refresh."));
        QCOMPARE(box.explanation, QString("Before refreshing reviews <b>for</b> an application & more."));
        QCOMPARE(box.ownerWindow, static_cast<const platform::Window *>(&W1::get()));
    }

    void aBusyProgramRefusesWithAMessage()
    {
        ProgramFixture program;
        QVERIFY(!ZQ::refuseWhileBusy());
        QVERIFY(platform::testing::shownBoxes().isEmpty());
        {
            ZQ::BusyScope waiting;
            ProgramFixture::expectMessageBox();
            QVERIFY(ZQ::refuseWhileBusy());
        }
        QVERIFY(!ZQ::busy());
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        QCOMPARE(platform::testing::shownBoxes().first().message, QString("Please wait."));
        QVERIFY(program.dialogFailures.isEmpty());
    }

    void anUnreadablePreferencesFileIsReportedAtStart()
    {
        ShellFixture folder;
        QVERIFY(QDir(folder.folder.path()).mkdir(ZQ::preferencesFileName));
        platform::testing::startDialogScript([](const QString &) {});
        ProgramFixture::expectMessageBox();
        const std::unique_ptr<App> app = ZQ::startApplication();
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        const platform::testing::ShownBox &box = platform::testing::shownBoxes().first();
        QCOMPARE(box.message, QString("The file could not be read."));
        QVERIFY2(box.explanation.contains(ZQ::preferencesFileName), qPrintable(box.explanation));
        QCOMPARE(ZQ::str7, QString("json"));
        QCOMPARE(ZQ::str1, QString("us"));
        platform::testing::stopDialogScript();
        platform::testing::clearShownBoxes();
    }

    void refusalsSpeakFrenchWhenTheLanguageIsFrench()
    {
        ProgramFixture program("fr");
        ProgramFixture::expectMessageBox();
        ZQ::action_refresh_reviews();
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        QCOMPARE(platform::testing::shownBoxes().first().message, QString("Actualisation impossible."));
        QCOMPARE(platform::testing::shownBoxes().first().explanation,
                 QString("Avant d'actualiser les avis d'une application, ajoutez une application."));
    }
};
ZQ_TEST(MessagesTest)

#include "messages_test.moc"

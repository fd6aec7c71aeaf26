/*
 * Checks the message boxes of the program: their texts, button and owner window, the refusal while
 * busy, and the reports about files and addresses that fail. A dialog script answers the boxes,
 * and the platform layer keeps a list of those shown, which the tests read afterwards. A box has
 * to be announced with expectMessageBox() before the call that shows it, otherwise it counts as a
 * failure.
 */
#include "support/harness.h"

#include <QDir>
#include <QTest>

#include "fetch/refreshreviews.h"
#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "shell/busy.h"
#include "shell/messages.h"
#include "shell/preferences.h"
#include "shell/texts.h"
#include "shell/weblinks.h"

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    // The box has one button, and once it is answered the call returns to its caller.
    void aMessageBoxHasOneDefaultButtonAndTheCallerGoesOn()
    {
        ProgramFixture program;
        ProgramFixture::expectMessageBox();
        bool wentOn = false;
        // The tags and the "&" are there on purpose: the explanation must come out below exactly
        // as given, as plain text and not as markup.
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

    // Tests both answers of refuseWhileBusy(): false without a box when idle, true with a box
    // while busy. A caller can therefore return on true without a message of its own.
    void aBusyProgramRefusesWithAMessage()
    {
        ProgramFixture program;
        QVERIFY(!ZQ::refuseWhileBusy());
        QVERIFY(platform::testing::shownBoxes().isEmpty());
        {
            // The program is busy for the lifetime of this object. The inner braces end it, so the
            // check after them sees the idle state again.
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
        // This fixture provides the data folder without starting the program, which leaves time to
        // spoil the preferences file before the start.
        ShellFixture folder;
        // A folder under the name of the file cannot be read as a file, whatever rights the user
        // running the tests has. Removed permissions would not stop an administrator.
        QVERIFY(QDir(folder.folder.path()).mkdir(ZQ::preferencesFileName));
        // Without a ProgramFixture the test starts the script itself, and stops it and clears the
        // boxes at the end, so that later tests begin with an empty list.
        platform::testing::startDialogScript([](const QString &) {});
        ProgramFixture::expectMessageBox();
        const std::unique_ptr<App> app = ZQ::startApplication();
        QCOMPARE(platform::testing::shownBoxes().size(), 1);
        const platform::testing::ShownBox &box = platform::testing::shownBoxes().first();
        QCOMPARE(box.message, QString("The file could not be read."));
        // Only the file name is checked, because the explanation also depends on the folder and on
        // the cause of the failure.
        QVERIFY2(box.explanation.contains(ZQ::preferencesFileName), qPrintable(box.explanation));
        // After the failed reading the settings have their default values, and the start goes on
        // to its end.
        QCOMPARE(ZQ::str7, QString("json"));
        QCOMPARE(ZQ::str1, QString("us"));
        platform::testing::stopDialogScript();
        platform::testing::clearShownBoxes();
    }

    // An unreadable preferences file and index file at start, the preferences that cannot be saved at
    // quit, an address that is not a web address: each told in French, down to the cause.
    void fileAndAddressFailuresSpeakFrench()
    {
        // The function runs before the program starts, to put the broken files in place. The last
        // argument matches the two boxes that the start brings up, one for each file.
        ProgramFixture program(
            "fr",
            [](ProgramFixture &folder) {
                // Inside the lambda a failed QVERIFY leaves only the lambda, not the test.
                QVERIFY(QDir(folder.folder.path()).mkdir(ZQ::preferencesFileName));
                // The XML breaks off inside a tag, so the file can be opened but not parsed. That
                // leads to another explanation than the folder, which cannot be opened.
                folder.writeDataFile("_ZQ.xml", "<applications><application n=\"0\"");
            },
            2);
        // A reference to the growing list and not a copy: its size goes from 2 to 3 and then to 4
        // as further boxes appear.
        const QList<platform::testing::ShownBox> &boxes = platform::testing::shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].message, QString("Le fichier n'a pas pu être lu."));
        // The cause in the middle comes from outside the program's own texts, so the checks cover
        // what stands around it. The move to ".bad" also frees the name, which is why the folder
        // can be made a second time further down.
        QVERIFY2(boxes[0].explanation.startsWith("Le fichier \"") &&
                     boxes[0].explanation.contains(ZQ::preferencesFileName + "\" n'a pas pu être lu : ") &&
                     boxes[0].explanation.endsWith("Il a été conservé sous le nom \"" + ZQ::preferencesFileName +
                                                   ".bad\" ; rien n'en a été chargé."),
                 qPrintable(boxes[0].explanation));
        QCOMPARE(boxes[1].message, QString("Le fichier n'a pas pu être lu."));
        QVERIFY2(boxes[1].explanation.contains("_ZQ.xml\" n'est pas un fichier XML bien formé : ") &&
                     boxes[1].explanation.endsWith("Il a été conservé sous le nom \"_ZQ.xml.bad\" ; rien n'en a été chargé."),
                 qPrintable(boxes[1].explanation));

        ProgramFixture::expectMessageBox();
        // The scheme decides: an address with "file" is refused with a box that repeats the
        // address.
        ZQ::openWebPage("file:///etc/passwd");
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[2].message, QString("La page web n'a pas pu être ouverte."));
        QCOMPARE(boxes[2].explanation, QString("L'adresse \"file:///etc/passwd\" n'a pas été ouverte : seules les adresses "
                                               "web (http ou https) s'ouvrent dans le navigateur."));

        // A folder in the way again, of the file written anew.
        QVERIFY(QDir(program.folder.path()).mkdir(ZQ::preferencesFileName));
        ProgramFixture::expectMessageBox();
        // Quitting saves the preferences, and the folder in the way makes that fail, which gives
        // the fourth box.
        App::get().quit(0);
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes[3].message, QString("Le fichier n'a pas pu être enregistré."));
        QVERIFY2(boxes[3].explanation.contains(ZQ::preferencesFileName + "\" n'a pas pu être écrit : "),
                 qPrintable(boxes[3].explanation));
        QVERIFY(program.dialogFailures.isEmpty());
    }

    // Calls the routine directly with no application in the list. The menu would not let this
    // through, since its command is disabled then, but the routine makes the same check itself.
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

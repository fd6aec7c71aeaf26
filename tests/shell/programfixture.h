#pragma once
// The program started as its start-up starts it, over a fresh data folder, with message boxes answered
// from a script: a box the test did not expect fails it.

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/dialogscript.h"
#include "platform/window.h"
#include "shell/app.h"
#include "shell/startup.h"
#include "shellfixture.h"

class ProgramFixture : public ShellFixture {
public:
    // `beforeStart` prepares the data folder (writes files into it) before the program starts;
    // `boxesAtStart` message boxes are expected during the start and answered with their default button.
    explicit ProgramFixture(const QString &language = QString(),
                            const std::function<void(ProgramFixture &)> &beforeStart = {}, int boxesAtStart = 0)
    {
        useLanguage(language);
        if (beforeStart)
            beforeStart(*this);
        platform::testing::startDialogScript([this](const QString &failure) { dialogFailures << failure; });
        for (int box = 0; box < boxesAtStart; ++box)
            expectMessageBox();
        app = ZQ::startApplication();
    }
    ~ProgramFixture()
    {
        app.reset();
        platform::testing::destroyAllWindows();
        platform::testing::stopDialogScript();
        platform::testing::clearAnswers();
        platform::testing::clearShownBoxes();
    }

    // The next message box is answered with its default button.
    static void expectMessageBox()
    {
        platform::testing::ScriptedAnswer answer;
        answer.kind = platform::testing::ShownBox::Kind::Message;
        answer.button = platform::MessageDialog::Button::Action;
        platform::testing::queueAnswer(answer);
    }

    std::unique_ptr<App> app;
    QStringList dialogFailures;
};

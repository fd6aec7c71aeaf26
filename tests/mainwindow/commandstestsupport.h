#pragma once
// What the tests of the main window's commands share: the commands' observable outcomes in a state
// where each refuses with its own message box, and a way to compare them in any language.

#include <QStringList>

#include "activitylog/logwindow.h"
#include "platform/dialogscript.h"
#include "records/seededprogram.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace testsupport {

// What a command does when it cannot act; Nothing for a command that acts (or is not built yet).
enum class Outcome {
    Nothing,
    RefreshApplicationRefused,
    RefreshReviewsRefused,
    RemoveApplicationRefused,
    DeleteReviewsRefused,
    ExportApplicationRefused,
    ExportReviewsRefused,
    ExportAuthorsRefused,
    ExportReviewUnselected,
    ExportReviewsAsked, // the reviews export's save dialog, cancelled
    ChartRefused,
    AuthorRefused,
    ApplicationRefused,
    LogWindowShown,
};

// The message box of an outcome, as "message / explanation" in the running language.
inline QString boxOf(Outcome outcome)
{
    const auto box = [](const QString &message, const QString &explanation) { return message + " / " + explanation; };
    switch (outcome) {
    case Outcome::RefreshApplicationRefused: return box(ZQ::message_ref_title(), ZQ::message_app_());
    case Outcome::RefreshReviewsRefused: return box(ZQ::message_ref_title(), ZQ::message_ref_app());
    case Outcome::RemoveApplicationRefused: return box(ZQ::message_del_title(), ZQ::message_app_());
    case Outcome::DeleteReviewsRefused: return box(ZQ::message_del_title(), ZQ::delete_all_reviews_no());
    case Outcome::ExportApplicationRefused: return box(ZQ::message_export_(), ZQ::message_app_());
    case Outcome::ExportReviewsRefused: return box(ZQ::message_export_(), ZQ::message_export_vurova_());
    case Outcome::ExportAuthorsRefused: return box(ZQ::message_export_(), ZQ::message_export_vurova_1());
    case Outcome::ExportReviewUnselected: return box(ZQ::message_export_(), ZQ::message_vurova_user_export_());
    case Outcome::ChartRefused: return box(ZQ::message_chart_title(), ZQ::message_chart_());
    case Outcome::AuthorRefused: return box(ZQ::message_vurova_user_title_(), ZQ::message_vurova_user_());
    case Outcome::ApplicationRefused: return box(ZQ::message_app_title(), ZQ::message_app_());
    case Outcome::Nothing:
    case Outcome::ExportReviewsAsked:
    case Outcome::LogWindowShown: break;
    }
    return {};
}

// What the user saw after a command: its message boxes, or the log window.
inline QStringList observed()
{
    QStringList seen;
    for (const platform::testing::ShownBox &box : platform::testing::shownBoxes()) {
        if (box.kind == platform::testing::ShownBox::Kind::SaveFile)
            seen << "save dialog / " + box.prompt;
        else
            seen << box.message + " / " + box.explanation;
    }
    if (ZQ::W7B)
        seen << "log window";
    return seen;
}

inline QStringList expected(Outcome outcome)
{
    if (outcome == Outcome::Nothing)
        return {};
    if (outcome == Outcome::LogWindowShown)
        return {"log window"};
    if (outcome == Outcome::ExportReviewsAsked)
        return {"save dialog / " + ZQ::export_reviews_()};
    return {boxOf(outcome)};
}

// Answers the refusal a command may show; cancels the save dialog it may show.
inline void answerRefusal(Outcome outcome)
{
    if (outcome == Outcome::ExportReviewsAsked) {
        platform::testing::ScriptedAnswer cancel;
        cancel.kind = platform::testing::ShownBox::Kind::SaveFile;
        platform::testing::queueAnswer(cancel);
    } else if (outcome != Outcome::Nothing && outcome != Outcome::LogWindowShown) {
        SeededProgram::answer(platform::MessageDialog::Button::Action);
    }
}

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::Outcome)

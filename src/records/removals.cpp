#include "records/removals.h"

#include <QPointer>
#include <QStringList>

#include "activitylog/logentries.h"
#include "mainwindow/mainwindow.h"
#include "platform/dialogs.h"
#include "platform/thread.h"
#include "records/appindex.h"
#include "records/recordfiles.h"
#include "records/tableaccess.h"
#include "shell/busy.h"
#include "shell/cocoakit.h"
#include "shell/messages.h"
#include "shell/state.h"
#include "shell/texts.h"
#include "windows/windowmanager.h"

namespace ZQ {
namespace {

enum ListIndex { reviewList = 0, applicationList = 1 };

const QString detailsSuffix = QStringLiteral("_A.xml");
const QString artworkSuffix = QStringLiteral("_.png");

// Both main tables are disabled while a removal runs, and enabled again whatever its outcome (as long
// as they exist: the program may have ended while the question was open).
class TablesDisabled {
public:
    TablesDisabled() : applications_(&W1::get().L(applicationList)), reviews_(&W1::get().L(reviewList))
    {
        applications_->setEnabled(false);
        reviews_->setEnabled(false);
    }
    ~TablesDisabled()
    {
        if (applications_)
            applications_->setEnabled(true);
        if (reviews_)
            reviews_->setEnabled(true);
    }
    TablesDisabled(const TablesDisabled &) = delete;
    TablesDisabled &operator=(const TablesDisabled &) = delete;

private:
    QPointer<platform::ListBox> applications_;
    QPointer<platform::ListBox> reviews_;
};

// The selected application's row, -1 when none is.
int selectedApplication()
{
    const platform::ListBox &applications = W1::get().L(applicationList);
    const int row = applications.listIndex();
    return row < applications.listCount() ? row : -1;
}

QString selectedApplicationCell(int column)
{
    const int row = selectedApplication();
    return row >= 0 ? W1::get().L(applicationList).cell(row, column) : QString();
}

// Shows "Removal impossible." with the explanation when there is nothing to remove.
bool refused(bool nothingToRemove, const QString &explanation)
{
    if (nothingToRemove)
        message_(message_del_title(), explanation, W1::get());
    return nothingToRemove;
}

// Asks over the main window; true for the default button. The program is busy while it asks.
bool confirmed(const QString &message, const QString &explanation)
{
    const BusyScope question;
    platform::MessageDialog box;
    box.message = message;
    box.explanation = explanation;
    box.actionButton = {true, {}};
    box.cancelButton = {true, {}};
    const bool answeredYes = box.showModalWithin(&W1::get()) == platform::MessageDialog::Button::Action;
    // A quit while the question was open has taken the main window: nothing is left to remove from.
    return answeredYes && W1::exists();
}

void removeApplicationFiles(Deletions &deletions, const QString &id)
{
    deletions.remove(applicationFile(id, detailsSuffix));
    deletions.remove(reviewsFileOf(id));
    deletions.remove(applicationFile(id, artworkSuffix));
}

// The ratings caption without a count, no badge, star counters at "0" and no review text.
void clearReviewCounts()
{
    W1 &main = W1::get();
    in11 = 0;
    main.GB(5).setCaption(ratings_());
    if (c5)
        c5->setBadgeLabel(QString());
    for (int stars = 1; stars <= 5; ++stars)
        main.LX1(stars).setText(QStringLiteral("0"));
    main.T->setText(QString());
}

// Besides the review counts: no icon, empty value labels and an empty selected-application mirror.
void clearApplicationView()
{
    W1 &main = W1::get();
    main.CA(0).setBackdrop(QImage());
    for (int label = 0; label <= 7; ++label)
        main.LA(label).setText(QString());
    for (QString *mirror : {&str10, &str11, &str12, &str13, &str14, &str15})
        mirror->clear();
    clearReviewCounts();
}

// The rows of a table but one.
class RowsWithout : public TableRows {
public:
    RowsWithout(const TableRows &rows, int leftOut) : rows_(rows), leftOut_(leftOut) {}

    int rowCount() const override { return rows_.rowCount() - 1; }
    QString cell(int row, int column) const override { return rows_.cell(row < leftOut_ ? row : row + 1, column); }

private:
    const TableRows &rows_;
    int leftOut_;
};

// The index file as it stands once `row` is removed: written from the other rows, or deleted with the
// last one. False when that failed (and told): then nothing may be removed, or the application would
// come back at the next start without its files.
bool writeIndexWithout(int row, Deletions &deletions)
{
    const WorkingTable &applications = mainWindowAccess().applications();
    if (applications.rowCount() > 1)
        return xml_create_app(RowsWithout(applications, row)) == WriteResult::Written;
    return deletions.remove(indexFile());
}

// After a removal that leaves applications: the index file, already written, is read back, and the
// last application is selected and shown.
void keepRemainingApplications(platform::ListBox &applications)
{
    xml_load_app();
    applications.setListIndex(applications.listCount() - 1);
}

} // namespace

Deletions::~Deletions()
{
    if (!failures_.isEmpty())
        message_(message_delete_failed(), failures_.join(QLatin1Char('\n')), W1::existing());
}

bool Deletions::remove(const platform::FolderItem &file)
{
    if (file.isNull() || !file.exists())
        return true;
    if (const platform::Outcome removed = file.remove(); !removed) {
        failures_ << removed.error;
        return false;
    }
    return true;
}

void action_remove_application()
{
    const QString name = selectedApplicationCell(0);
    message_remove(message_remove_title_1() + name + message_remove_title_2(),
                   message_remove_() + name + message_remove_title_2());
}

void message_remove(const QString &message, const QString &explanation)
{
    if (refuseWhileBusy())
        return;
    const TablesDisabled disabled;
    if (refused(selectedApplication() < 0, message_app_()) || !confirmed(message, explanation))
        return;
    W1 &main = W1::get();
    platform::ListBox &applications = main.L(applicationList);
    const int row = selectedApplication();
    Deletions deletions;
    if (!writeIndexWithout(row, deletions))
        return;
    closeDetailWindows();
    main.L(reviewList).deleteAllRows();
    removeApplicationFiles(deletions, applications.cell(row, 1));
    clearApplicationView();
    applications.removeRow(row);
    if (applications.listCount() > 0)
        keepRemainingApplications(applications);
}

void action_remove_application_all() { message_remove_all(message_remove_all_title(), message_remove_all_()); }

void message_remove_all(const QString &message, const QString &explanation)
{
    if (refuseWhileBusy())
        return;
    const TablesDisabled disabled;
    W1 &main = W1::get();
    platform::ListBox &applications = main.L(applicationList);
    if (refused(applications.listCount() == 0, message_app_()) || !confirmed(message, explanation))
        return;
    Deletions deletions;
    // The index goes first: while it stays, the applications would come back at the next start
    // without their files, so nothing else is deleted.
    if (!deletions.remove(indexFile()))
        return;
    closeDetailWindows();
    main.L(reviewList).deleteAllRows();
    for (int row = 0; row < applications.listCount(); ++row) {
        removeApplicationFiles(deletions, applications.cell(row, 1));
        platform::yield();
    }
    clearApplicationView();
    applications.deleteAllRows();
    main.T->setText(QString());
}

void action_remove_reviews_all() { message_remove_all_vurova(delete_all_reviews_sure(), delete_all_reviews_conf()); }

void message_remove_all_vurova(const QString &message, const QString &explanation)
{
    if (refuseWhileBusy())
        return;
    const TablesDisabled disabled;
    W1 &main = W1::get();
    if (refused(main.L(reviewList).listCount() == 0, delete_all_reviews_no()) || !confirmed(message, explanation))
        return;
    Deletions deletions;
    closeDetailWindows();
    main.L(reviewList).deleteAllRows();
    deletions.remove(reviewsFileOf(selectedApplicationCell(1)));
    clearReviewCounts();
    m_logs(QString(), reviews_(), delete_all_reviews_from_());
}

} // namespace ZQ

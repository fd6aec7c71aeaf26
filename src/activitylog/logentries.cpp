#include "activitylog/logentries.h"

#include <QLocale>

#include "activitylog/logwindow.h"
#include "mainwindow/mainwindow.h"
#include "shell/identifiers.h"
#include "shell/state.h"

namespace ZQ {
namespace {

// Column 0 of the selected row of W1.L(list), trimmed; empty when the list has no selected row.
QString selectedText(int list)
{
    W1 *main = W1::existing();
    if (!main || !main->L.exists(list))
        return {};
    const platform::ListBox &box = main->L(list);
    const int row = box.listIndex();
    if (row < 0 || row >= box.listCount() || box.columnCount() < 1)
        return {};
    return box.cell(row, 0).trimmed();
}

// The row of an entry made now: application and country, then date, status, action and identifier.
void appendLogRow(const QString &application, const QString &country, const QString &status, const QString &action)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Naming the log window would create it: the flag is tested first.
    if (!W7B)
        return;
    const QStringList cells = {application, country, logDate(now), status, action, uuid()};
    platform::ListBox &list = *W7::get().L;
    list.addRow(cells);
    list.setListIndex(list.lastIndex());
}

} // namespace

QString logDate(const QDateTime &moment)
{
    const QLocale locale;
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), QLocale::LongFormat);
}

void m_logs(const QString &name, const QString &status, const QString &action)
{
    if (!name.isEmpty())
        appendLogRow(name, str1, status, action);
    else
        appendLogRow(selectedText(1), selectedText(2), status, action);
}

void logSelectedApplicationEntry(const QString &store, const QString &status, const QString &action)
{
    appendLogRow(selectedText(1), store, status, action);
}

} // namespace ZQ

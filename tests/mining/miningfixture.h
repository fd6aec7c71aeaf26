#pragma once
// The program started over an empty data folder, with reviews put straight into the main window's
// review table and the data-mining window at hand.

#include <QList>
#include <QStringList>
#include <utility>

#include "mainwindow/mainwindow.h"
#include "mining/countrystatistics.h"
#include "mining/miningwindow.h"
#include "shell/app.h"
#include "shell/shellfixture.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "support/platformscript.h"

namespace testsupport {

// The program started over a fresh data folder, with dialogs answered from a script.
class MiningFixture : public ShellFixture {
public:
    MiningFixture() { app = ZQ::startApplication(); }
    ~MiningFixture()
    {
        app.reset();
        platform::testing::destroyAllWindows();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<App> app;
};

using Review = std::pair<QString, QString>; // country cell, rating cell

inline void listReviews(const QList<Review> &reviews)
{
    platform::ListBox &table = W1::get().L(0);
    for (const auto &[country, rating] : reviews)
        table.addRow({country, QStringLiteral("1"), rating, QStringLiteral("1.0"), QStringLiteral("author"),
                      QStringLiteral("title"), QStringLiteral("comment"), QString(), QString()});
}

// `count` reviews of `country`, rated so that their ratings add up to `sum` (spread as evenly as can be).
inline QList<Review> reviewsOf(const QString &country, int count, int sum)
{
    QList<Review> reviews;
    for (int i = 0; i < count; ++i)
        reviews.append({country, QString::number(sum / count + (i < sum % count ? 1 : 0))});
    return reviews;
}

// Lists one application, selected, with its title in column 7.
inline void listApplication(const QString &name, const QString &identifier)
{
    QStringList cells;
    for (int column = 0; column < 28; ++column)
        cells << QString();
    cells[0] = name;
    cells[1] = identifier;
    cells[7] = name;
    W1::get().L(1).addRow(cells);
    W1::get().L(1).setListIndex(W1::get().L(1).listCount() - 1);
    ZQ::str13 = identifier;
}

inline QString nameOf(const QString &code) { return ZQ::ar2.value(ZQ::ar1.indexOf(code)); }

inline QList<QStringList> miningRows()
{
    const platform::ListBox &table = *W12::get().AL_;
    QList<QStringList> rows;
    for (int row = 0; row < table.listCount(); ++row)
        rows.append({table.cell(row, 0), table.cell(row, 1), table.cell(row, 2), table.cell(row, 3)});
    return rows;
}

// The texts of the total labels: reviews, countries, total sum, final score.
inline QStringList miningTotals()
{
    W12 &window = W12::get();
    return {window.L_(3).text(), window.L_(4).text(), window.L_(7).text(), window.L_(5).text()};
}

inline QColor tagColour(int row, int column) { return W12::get().AL_->cellTag(row, column).value<QColor>(); }

// A table of rows (code, count cell, mean cell) as an extraction would leave it, tags and totals included.
inline void fillMiningTable(const QList<QStringList> &rows)
{
    platform::ListBox &table = *W12::get().AL_;
    table.deleteAllRows();
    for (const QStringList &row : rows)
        table.addRow({nameOf(row[0]), row[0], row[1], row[2]});
    ZQ::build_ratings_stat();
}

} // namespace testsupport

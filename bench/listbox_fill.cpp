// Fills a list with 100,000 reviews of 9 cells: cell by cell (a row, then its other cells), then
// selecting the last row, scrolling to the middle and letting the list lay out and paint; and row by
// row as the loaders do (one call per row), against a plain std::vector<QStringList> given the same
// cells.

#include "benchmain.h"

#include <QApplication>

#include "platform/ui.h"

namespace {

constexpr int rows = 100000;

class ReviewWindow : public platform::WindowOf<ReviewWindow> {
public:
    platform::ListBox *list = nullptr;

protected:
    void createControls() override
    {
        setContentSize(1000, 700);
        list = &add<platform::ListBox>("L", 0, QRect(130, -1, 670, 477), platform::lockedAll);
        list->setColumnCount(9);
        list->setColumnWidths(
            "7.603687%, 11.98157%, 6.221198%, 8.640553%, 19.58525%, 23.61751%, 22.62603%, 0*, -1*");
    }
};

void fill(platform::ListBox &list)
{
    const QString comment = QStringLiteral("A long comment about the application, with praise and complaints alike. ")
                                .repeated(3);
    for (int row = 0; row < rows; ++row) {
        list.addRow(row % 2 ? QStringLiteral("us") : QStringLiteral("fr"));
        const int added = list.lastIndex();
        list.setCell(added, 1, QString::number(1000000000 + row));
        list.setCell(added, 2, QString::number(row % 5 + 1));
        list.setCell(added, 3, QStringLiteral("2.%1").arg(row % 10));
        list.setCell(added, 4, QStringLiteral("Author %1").arg(row));
        list.setCell(added, 5, QStringLiteral("Title of review %1").arg(row));
        list.setCell(added, 6, comment);
        list.setCell(added, 7, QStringLiteral("https://example.com/author/%1").arg(row));
        list.setCell(added, 8, QStringLiteral("https://example.com/app/%1").arg(row));
    }
}

// The cells of one review, as a loader makes them.
QStringList reviewCells(int row, const QString &comment)
{
    return {row % 2 ? QStringLiteral("us") : QStringLiteral("fr"),
            QString::number(1000000000 + row),
            QString::number(row % 5 + 1),
            QStringLiteral("2.%1").arg(row % 10),
            QStringLiteral("Author %1").arg(row),
            QStringLiteral("Title of review %1").arg(row),
            comment,
            QStringLiteral("https://example.com/author/%1").arg(row),
            QStringLiteral("https://example.com/app/%1").arg(row)};
}

const QString &longComment()
{
    static const QString comment =
        QStringLiteral("A long comment about the application, with praise and complaints alike. ").repeated(3);
    return comment;
}

void ListBoxFillByRow(benchmark::State &state)
{
    ReviewWindow &window = ReviewWindow::get();
    for (auto _ : state) {
        state.PauseTiming();
        window.list->deleteAllRows();
        state.ResumeTiming();
        for (int row = 0; row < rows; ++row)
            window.list->addRow(reviewCells(row, longComment()));
        // The view hears of the appended rows once control is back in the event loop: that is timed too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(ListBoxFillByRow)->Unit(benchmark::kMillisecond)->Iterations(5);

void VectorFillByRow(benchmark::State &state)
{
    std::vector<QStringList> table;
    for (auto _ : state) {
        state.PauseTiming();
        table = {};
        state.ResumeTiming();
        for (int row = 0; row < rows; ++row)
            table.push_back(reviewCells(row, longComment()));
    }
}
BENCHMARK(VectorFillByRow)->Unit(benchmark::kMillisecond)->Iterations(5);

const benchsupport::Compare fillByRow("ListBoxFillByRow", "VectorFillByRow");

void ListBoxFillSelectScroll(benchmark::State &state)
{
    for (auto _ : state) {
        ReviewWindow &window = ReviewWindow::get();
        QCoreApplication::processEvents();
        fill(*window.list);
        window.list->setListIndex(rows - 1);
        window.list->setScrollPosition(rows / 2);
        QCoreApplication::processEvents();
        window.contentWidget()->repaint();
        state.PauseTiming();
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(ListBoxFillSelectScroll)->Unit(benchmark::kMillisecond)->Iterations(5);

const benchsupport::AtStart programApplication([] { return std::make_shared<platform::Application>(); });

} // namespace

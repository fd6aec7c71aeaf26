#include <cmath>

#include "details/authorlinks.h"
#include "details/authorwindow.h"
#include "mainwindow/mainwindow.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

constexpr int starCount = 5;
constexpr int selectedEngine = 4; // Google

// The first `rating` stars are shown; a rating that is not a number shows none.
void showStars(W2 &window, const QString &rating)
{
    const double stars = std::trunc(ZQ::numberFromText(rating));
    for (int k = 0; k < starCount; ++k)
        window.C(k).setVisible(k < stars);
}

// The store's name in the interface language, empty for a code outside the country table.
QString countryName(const QString &code)
{
    const qsizetype i = ZQ::ar1.indexOf(code);
    return i >= 0 && i < ZQ::ar2.size() ? ZQ::ar2.at(i) : QString();
}

void fillSearchRow(platform::PopupMenu &engines, const QString &query)
{
    engines.deleteAllRows();
    for (int engine = 0; engine < ZQ::searchEngineCount; ++engine)
        engines.addRow(ZQ::searchEngineName(engine) + QStringLiteral(" ( ") + query + QStringLiteral(" )"));
    engines.setListIndex(selectedEngine);
}

} // namespace

namespace ZQ {

void m_user()
{
    const platform::ListBox &reviews = W1::get().L(0);
    const int review = reviews.listIndex();
    W2 &window = W2::get();
    for (int k = 0; k <= 5; ++k)
        window.LA(k).setText(reviews.cell(review, k));
    window.T->setText(QLatin1Char('\r') + reviews.cell(review, 6));
    window.LA(8).setText(reviews.cell(review, 8));
    window.setTitle(author_() + QStringLiteral(" : ") + window.LA(4).text());
    showStars(window, window.LA(2).text());
    window.LA(7).setText(countryName(reviews.cell(review, 0)));
    for (int j = 0; j < 5; ++j)
        fillSearchRow(window.P(j), window.searchQuery(j));
}

} // namespace ZQ

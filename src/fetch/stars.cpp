#include "fetch/stars.h"

#include <array>
#include <numeric>

#include "shell/cocoakit.h"
#include "platform/thread.h"
#include "records/tableaccess.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int starValues = 5;
constexpr int ratingColumn = 2;

// The rating cell of a review with k stars, at index k - 1.
constexpr std::array<QByteArrayView, starValues> ratingTexts = {"1", "2", "3", "4", "5"};

// Reviews per star value, index k - 1 for k stars, in one pass over the rating cells.
std::vector<int> starCounts(const TableRows &reviews) { return reviews.countCellTexts(ratingColumn, ratingTexts); }

qint64 totalOf(const std::vector<int> &counts) { return std::accumulate(counts.begin(), counts.end(), qint64(0)); }

} // namespace

std::optional<int> starRating(QStringView ratingCell)
{
    for (int star = 0; star < starValues; ++star) {
        const QByteArrayView text = ratingTexts[std::size_t(star)];
        if (ratingCell == QLatin1String(text.data(), text.size()))
            return star + 1;
    }
    return std::nullopt;
}

qint64 ratedReviewCount(const TableRows &reviews)
{
    return totalOf(starCounts(reviews));
}

QString ratingsCaption(qint64 ratedReviews)
{
    return ratedReviews > 0 ? ratings_() + QStringLiteral(" : ") + QString::number(ratedReviews) : ratings_();
}

void m_stars()
{
    MainWindowAccess &window = mainWindowAccess();
    // The labels end as a climbing count per star would leave them, and nothing can repaint them in
    // between. Other threads run after each star value.
    const std::vector<int> counts = starCounts(window.reviews());
    in11 = totalOf(counts);
    window.setRatingsCaption(ratingsCaption(in11));
    if (c5)
        c5->setBadgeLabel(in11 > 0 ? QString::number(in11) : QString());
    for (int star = 0; star < starValues; ++star) {
        window.setStarCount(star + 1, QString::number(counts[std::size_t(star)]));
        platform::yield();
    }
}

} // namespace ZQ

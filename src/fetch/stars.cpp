#include "fetch/stars.h"

#include <array>

#include "shell/cocoakit.h"
#include "platform/thread.h"
#include "records/tableaccess.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int starValues = 5;

// The number of rows per star value, by text comparison of the rating cell: "4.0", " 4" or "" count
// for no star.
std::array<int, starValues> countStars(const WorkingTable &reviews)
{
    static constexpr std::array<QByteArrayView, starValues> ratingTexts = {"1", "2", "3", "4", "5"};
    std::array<int, starValues> counts{};
    for (int row = 0; row < reviews.rowCount(); ++row) {
        if (const int star = reviews.cellMatch(row, 2, ratingTexts); star >= 0)
            ++counts[std::size_t(star)];
        platform::yield();
    }
    return counts;
}

} // namespace

void m_stars()
{
    MainWindowAccess &window = mainWindowAccess();
    const WorkingTable &reviews = window.reviews();
    in11 = reviews.rowCount();
    const QString total = QString::number(in11);
    window.setRatingsCaption(in11 > 0 ? ratings_() + QStringLiteral(" : ") + total : ratings_());
    if (c5)
        c5->setBadgeLabel(in11 > 0 ? total : QString());
    // One pass instead of a climbing label per star: the labels end the same, and nothing can
    // repaint them in between.
    const std::array<int, starValues> counts = countStars(reviews);
    for (int star = 0; star < starValues; ++star)
        window.setStarCount(star + 1, QString::number(counts[star]));
}

} // namespace ZQ

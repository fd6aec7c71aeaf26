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

constexpr std::array<QByteArrayView, starValues> ratingTexts = {"1", "2", "3", "4", "5"};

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
    // One pass over the rating cells (a review counts for k stars when its cell is exactly the text of
    // k) instead of a climbing label per star: the labels end the same, and nothing can repaint them in
    // between. Other threads run after each star value.
    const std::vector<int> counts = reviews.countCellTexts(2, ratingTexts);
    for (int star = 0; star < starValues; ++star) {
        window.setStarCount(star + 1, QString::number(counts[std::size_t(star)]));
        platform::yield();
    }
}

} // namespace ZQ

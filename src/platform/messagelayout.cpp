#include "platform/messagelayout.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QTextBoundaryFinder>

namespace platform {
namespace {

// Beside the title in the window's frame: its icon and buttons.
constexpr int titleBarRoom = 160;
// A comfortable line, in average characters.
constexpr int readableLineLength = 55;
// The widest the texts get, however long they are, and the room kept at the screen's sides.
constexpr int widestTextColumn = 600;
constexpr int screenMargin = 100;
constexpr QChar wordJoiner(0x2060);

const QRegularExpression &wordPattern()
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    return word;
}

int widestWord(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QRegularExpressionMatch &word : wordPattern().globalMatch(text))
        widest = qMax(widest, metrics.horizontalAdvance(word.captured()));
    return widest;
}

// A sentence ends with ".", "!" or "?" before a blank, or at a line feed.
QStringList sentencesOf(const QString &text)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+|\\n"));
    return text.split(end, Qt::SkipEmptyParts);
}

// Wide enough for the sentence to wrap onto two lines at most.
int twoLineWidth(const QFontMetrics &metrics, const QString &sentence)
{
    return metrics.horizontalAdvance(sentence) / 2 + widestWord(metrics, sentence);
}

QString titleOf(const QMessageBox &box)
{
    return box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box.windowTitle();
}

int widestColumnOn(const QMessageBox &box)
{
    const QScreen *screen = box.screen();
    const int available = screen ? screen->availableGeometry().width() : widestTextColumn + screenMargin;
    return qMin(widestTextColumn, available - screenMargin);
}

int textColumnWidth(const QMessageBox &box, const QStringList &texts)
{
    const QFontMetrics metrics(box.font());
    QFont titleFont = box.font();
    titleFont.setBold(true);
    int width = qMax(metrics.averageCharWidth() * readableLineLength,
                     QFontMetrics(titleFont).horizontalAdvance(titleOf(box)) + titleBarRoom);
    for (const QString &text : texts) {
        width = qMax(width, widestWord(metrics, text));
        for (const QString &sentence : sentencesOf(text))
            width = qMax(width, twoLineWidth(metrics, sentence));
    }
    return qMin(width, widestColumnOn(box));
}

// The word's line-break opportunities (after "-" or "/", for instance) closed by word joiners.
QString unbreakable(const QString &word)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, word);
    QString joined;
    for (qsizetype at = 0; at < word.size(); ++at) {
        breaks.setPosition(at);
        if (at > 0 && breaks.isAtBoundary())
            joined += wordJoiner;
        joined += word.at(at);
    }
    return joined;
}

// Each word no wider than `width` stays whole on one line; a wider one breaks where it can.
QString keepWordsWhole(const QString &text, const QFontMetrics &metrics, int width)
{
    QString kept;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : wordPattern().globalMatch(text)) {
        const QString word = match.captured();
        kept += text.mid(copied, match.capturedStart() - copied);
        kept += metrics.horizontalAdvance(word) <= width ? unbreakable(word) : word;
        copied = match.capturedEnd();
    }
    return kept + text.mid(copied);
}

} // namespace

void fitMessageBoxToTexts(QMessageBox &box)
{
    const int width = textColumnWidth(box, {box.text(), box.informativeText()});
    const QFontMetrics metrics(box.font());
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            label->setText(keepWordsWhole(label->text(), metrics, width));
    }
    // The box takes the width of its widest row: one more, empty, row of that width.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace platform

#include "platform/messagelayout.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>

#include "platform/messagetext.h"

namespace platform {
namespace {

// Beside the title in the window's frame: its icon and buttons.
constexpr int titleBarRoom = 160;
// A comfortable line, in average characters.
constexpr int readableLineLength = 55;
// The widest the texts get, however long they are, and the room kept at the screen's sides.
constexpr int widestTextColumn = 600;
constexpr int screenMargin = 100;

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

// The label's text in a MessageText at the label's place; the label stays, hidden, for the box's
// own use of its text.
void showWrappedAtBlanks(QGridLayout &grid, QLabel &label)
{
    auto *text = new MessageText(label.text(), label.parentWidget());
    text->setObjectName(label.objectName());
    delete grid.replaceWidget(&label, text);
    label.hide();
}

} // namespace

void fitMessageBoxToTexts(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int width = textColumnWidth(box, {box.text(), box.informativeText()});
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            showWrappedAtBlanks(*grid, *label);
    }
    // The box takes the width of its widest row: one more, empty, row of that width.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace platform

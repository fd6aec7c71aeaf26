/*
 * Wraps Qt's multi-line and single-line editors as text controls. The area keeps the text it was
 * given beside the editor, which holds a form made for display, and answers from one or the other
 * depending on whether the document has been modified. Its colour setters also renew the colours
 * that hide an unfocused selection. The field stores its mask and its limit and derives the
 * validator and the maximum length from both whenever either is set. Edits by the user and by code
 * both reach onTextChange.
 */
#include "platform/textcontrols.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/plaintext.h"

namespace platform {
namespace {

// The length used when no limit is set, the same as QLineEdit's own default.
constexpr int unlimited = 32767;

// QLineEdit hides its placeholder in a centred field that has the focus; this one keeps it.
class CueLineEdit : public QLineEdit {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first and finishes with its own painter. In the cases that return
        // below it has drawn the cue itself or none is due, so the cue is not drawn twice.
        QLineEdit::paintEvent(event);
        if (!text().isEmpty() || placeholderText().isEmpty() || !hasFocus() || !(alignment() & Qt::AlignHCenter))
            return;
        QPainter painter(this);
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
        QColor cue = palette().color(QPalette::PlaceholderText);
        painter.setPen(cue);
        painter.drawText(area, Qt::AlignCenter, placeholderText());
    }
};

// A run of more characters than this without a blank is wrapped anywhere, not at word boundaries:
// laying out one "word" far wider than the area takes long, and nothing of it past the area's width
// would show.
constexpr qsizetype longestWrappedWord = 1000;

bool holdsOverlongWord(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        // A blank starts the count again, so only an unbroken run counts: 1000 characters still
        // wrap at words, 1001 do not.
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestWrappedWord)
            return true;
    }
    return false;
}

bool isDigitMask(const QString &mask)
{
    // "####" qualifies and "##-##" does not. Without the first test an empty mask would pass, as 0
    // equals 0.
    return !mask.isEmpty() && mask.count(QLatin1Char('#')) == mask.size();
}

} // namespace

TextArea::TextArea(Window &window, const QString &name, int index, Control *container)
    : Control(window, new QPlainTextEdit, name, index, container)
{
    editor()->setTabChangesFocus(true);
    editor()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hideSelectionWhenUnfocused();
    // setText silences this while it works and calls the handler itself, so one call gives one
    // notice.
    connect(editor(), &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_ && onTextChange)
            guarded([this] { onTextChange(*this); });
    });
}

QPlainTextEdit *TextArea::editor() const
{
    return static_cast<QPlainTextEdit *>(widget());
}

QString TextArea::text() const
{
    // The editor holds what lineBreaksForDisplay made of the text, which need not equal what was
    // set. Until an edit marks the document modified, the caller gets back exactly the text it
    // gave.
    return editor()->document()->isModified() ? editor()->toPlainText() : text_;
}

void TextArea::setText(const QString &text)
{
    if (text == this->text())
        return;
    text_ = text;
    settingText_ = true;
    // Set before the text, so that an overlong word is never laid out with word wrapping. The mode
    // is chosen only here, not while the user types.
    editor()->setWordWrapMode(holdsOverlongWord(text) ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    editor()->setPlainText(lineBreaksForDisplay(text));
    // From here on text() answers from text_, which the handler below already relies on.
    editor()->document()->setModified(false);
    settingText_ = false;
    if (onTextChange)
        guarded([this] { onTextChange(*this); });
}

void TextArea::appendText(const QString &text)
{
    // Replaces the whole text, so the undo history goes as well; appending nothing returns early
    // in setText and raises nothing.
    setText(this->text() + text);
}

bool TextArea::readOnly() const
{
    return editor()->isReadOnly();
}

void TextArea::setReadOnly(bool readOnly)
{
    editor()->setReadOnly(readOnly);
}

// Without the focus, the selection is drawn in the area's own colours, so it does not show.
void TextArea::hideSelectionWhenUnfocused()
{
    QPalette palette = editor()->palette();
    // These are copies of the present colours, not links to them, so every change of the text or
    // background colour must call this again. Otherwise an unfocused selection would show up in
    // the old colours.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    editor()->setPalette(palette);
}

void TextArea::setTextColor(const QColor &color)
{
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, color);
    editor()->setPalette(palette);
    hideSelectionWhenUnfocused();
}

void TextArea::setBackColor(const QColor &color)
{
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Base, color);
    editor()->setPalette(palette);
    hideSelectionWhenUnfocused();
}

void TextArea::setAcceptTabs(bool accept)
{
    editor()->setTabChangesFocus(!accept);
}

TextField::TextField(Window &window, const QString &name, int index, Control *container)
    : Control(window, new CueLineEdit, name, index, container)
{
    connect(editor(), &QLineEdit::textChanged, this, [this] {
        if (onTextChange)
            guarded([this] { onTextChange(*this); });
    });
}

QLineEdit *TextField::editor() const
{
    return static_cast<QLineEdit *>(widget());
}

QString TextField::text() const
{
    return editor()->text();
}

void TextField::setText(const QString &text)
{
    // Setting an equal text would still move the cursor to the end and clear the selection and the
    // undo history.
    if (text != editor()->text())
        editor()->setText(text);
}

// Only a mask made up entirely of "#" has an effect; any other lifts the restriction to digits.
void TextField::setMask(const QString &mask)
{
    mask_ = mask;
    applyLimits();
}

// Zero or a negative number means no limit.
void TextField::setLimitText(int characters)
{
    limit_ = qMax(0, characters);
    applyLimits();
}

// The mask and the limit both bound the length; the smaller one holds.
void TextField::applyLimits()
{
    int length = limit_ > 0 ? limit_ : unlimited;
    const QValidator *previous = editor()->validator();
    if (isDigitMask(mask_)) {
        // With a limit of 10 and the mask "####" the length is 4; with a limit of 3 it is 3. The
        // validator governs typing only: text set by code is cut to the length but not checked for
        // digits.
        length = qMin(length, int(mask_.size()));
        editor()->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(mask_.size())), editor()));
    } else {
        editor()->setValidator(nullptr);
    }
    // The editor does not delete a validator it is given in place of another, so the old one is
    // freed here, once the editor no longer points to it.
    delete previous;
    editor()->setMaxLength(length);
}

QString TextField::cueText() const
{
    return editor()->placeholderText();
}

void TextField::setCueText(const QString &cue)
{
    editor()->setPlaceholderText(cue);
}

void TextField::setAlignment(Alignment alignment)
{
    // Qt replaces both directions at once, so the vertical centring has to be given again each
    // time.
    editor()->setAlignment(Qt::AlignVCenter | horizontalAlignment(alignment));
}

bool TextField::readOnly() const
{
    return editor()->isReadOnly();
}

void TextField::setReadOnly(bool readOnly)
{
    editor()->setReadOnly(readOnly);
}

void TextField::setPassword(bool password)
{
    // Changes only what is shown; text() still returns the real characters.
    editor()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace platform

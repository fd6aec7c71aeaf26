/*
 * Shows plain text in a QLabel while keeping the program's own copy of it. The text, the wrapping
 * mode and the caption's buddy all feed one routine, which derives the displayed string afresh
 * from the stored text, so joiners and escapes never pile up or reach text(). Both colours
 * likewise go through one routine that updates the palette.
 */
#include "platform/label.h"

#include <QLabel>

#include "platform/plaintext.h"

namespace platform {

Label::Label(Window &window, const QString &name, int index, Control *container)
    : PointerControl(window, new QLabel, name, index, container)
{
    label()->setTextFormat(Qt::PlainText);
    label()->setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Alignment::Left);
    applyColors();
}

QLabel *Label::label() const
{
    return static_cast<QLabel *>(widget());
}

void Label::setText(const QString &text)
{
    text_ = text;
    showText();
}

void Label::setWrapsAtBlanksOnly(bool atBlanksOnly)
{
    wrapsAtBlanksOnly_ = atBlanksOnly;
    showText();
}

// A caption's "&" would be a mnemonic of its control: it shows as written.
void Label::showText()
{
    const QString lines = lineBreaksForDisplay(text_);
    const QString shown = wrapsAtBlanksOnly_ ? joinedInsideWords(lines) : lines;
    // QLabel treats "&" as a mnemonic only when it has a buddy; escaping without one would show
    // "&&".
    label()->setText(label()->buddy() ? escapeMnemonics(shown) : shown);
    applyAccessibleName();
}

// The joiners are for the eye: assistive tools are given the text as written. Qt names any other
// label by the text it shows.
QString Label::defaultAccessibleName() const
{
    return wrapsAtBlanksOnly_ ? lineBreaksForDisplay(text_) : QString();
}

void Label::setCaptionOf(Control &control)
{
    label()->setBuddy(control.widget());
    // Having a buddy decides whether "&" is escaped, so text set earlier must be derived again.
    showText();
}

void Label::setTextColor(const QColor &color)
{
    textColor_ = color;
    applyColors();
}

void Label::setBackgroundColor(const QColor &color)
{
    background_ = color;
    applyColors();
}

void Label::applyColors()
{
    QPalette palette = label()->palette();
    palette.setColor(QPalette::WindowText, textColor_);
    palette.setColor(QPalette::Window, background_.isValid() ? background_ : QColor(Qt::transparent));
    label()->setPalette(palette);
    // An invalid background also turns filling off, so whatever lies behind the label shows
    // through.
    label()->setAutoFillBackground(background_.isValid());
}

void Label::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    label()->setAlignment(Qt::AlignTop | horizontalAlignment(alignment));
}

bool Label::multiline() const
{
    return label()->wordWrap();
}

void Label::setMultiline(bool multiline)
{
    label()->setWordWrap(multiline);
}

void Label::setSelectable(bool selectable)
{
    label()->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

} // namespace platform

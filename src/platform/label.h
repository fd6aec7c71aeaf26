#pragma once
// A label: plain text (CR breaks lines), never rich text, never a mnemonic.

#include <QColor>
#include <QString>

#include "platform/control.h"

class QLabel;

namespace platform {

class Label : public PointerControl<Label> {
public:
    using Alignment = TextAlignment;

    Label(Window &window, const QString &name, int index, Control *container);

    const QString &text() const { return text_; }
    void setText(const QString &text);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &color);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    bool multiline() const;
    void setMultiline(bool multiline);
    void setSelectable(bool selectable);
    // A multi-line label that wraps at blanks only keeps a path or an address whole on a line. Only
    // the text shown changes (joiners inside the words; assistive tools get the text as written), so not
    // for a label the user may select.
    void setWrapsAtBlanksOnly(bool atBlanksOnly);
    // The control this label is the caption of, in the same container: assistive tools tie the two
    // together.
    void setCaptionOf(Control &control);
    // An invalid colour makes the background transparent (the default).
    void setBackgroundColor(const QColor &color);

    QLabel *label() const;

protected:
    QString defaultAccessibleName() const override;

private:
    void applyColors();
    void showText();

    QString text_;
    QColor textColor_{Qt::black};
    QColor background_;
    Alignment alignment_ = Alignment::Left;
    bool wrapsAtBlanksOnly_ = false;
};

} // namespace platform

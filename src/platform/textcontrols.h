#pragma once
// Text controls: the multi-line text area and the one-line text field. Both take and give
// plain text; TextChange is raised whenever the text changes, by the user or by code.

#include <QColor>
#include <QString>
#include <functional>

#include "platform/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace platform {

class TextArea : public Control {
    Q_OBJECT
public:
    TextArea(Window &window, const QString &name, int index, Control *container);

    // The text as set (CR line breaks included) until the user edits it.
    QString text() const;
    void setText(const QString &text);
    void appendText(const QString &text);
    bool readOnly() const;
    void setReadOnly(bool readOnly);
    void setTextColor(const QColor &color);
    void setBackColor(const QColor &color);
    // Whether Tab is typed as text (the default is no: Tab moves the focus).
    void setAcceptTabs(bool accept);

    QPlainTextEdit *editor() const;

    std::function<void(TextArea &)> onTextChange;

private:
    void hideSelectionWhenUnfocused();

    QString text_;
    bool settingText_ = false;
};

class TextField : public Control {
    Q_OBJECT
public:
    using Alignment = TextAlignment;

    TextField(Window &window, const QString &name, int index, Control *container);

    QString text() const;
    void setText(const QString &text);
    // A mask of "#" places accepts that many digits (0 to 9) and nothing else; "" accepts all.
    const QString &mask() const { return mask_; }
    void setMask(const QString &mask);
    // At most that many characters; 0 for no limit.
    int limitText() const { return limit_; }
    void setLimitText(int characters);
    // Shown greyed while the field is empty, also while it has the focus.
    QString cueText() const;
    void setCueText(const QString &cue);
    void setAlignment(Alignment alignment);
    bool readOnly() const;
    void setReadOnly(bool readOnly);
    void setPassword(bool password);

    QLineEdit *editor() const;

    std::function<void(TextField &)> onTextChange;

private:
    void applyLimits();

    QString mask_;
    int limit_ = 0;
};

} // namespace platform

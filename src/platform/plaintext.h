#pragma once
// Text from data is shown as it stands: never as rich text, never with a keyboard mnemonic.
// These helpers turn such a text into what each kind of Qt widget needs to show it unchanged.

#include <QString>

class QWidget;

namespace platform {

// For widgets that read "&" as a mnemonic (group boxes, buttons, tabs, menu items): "&" -> "&&".
QString escapeMnemonics(const QString &text);
// The same with the first `letter` of the text (either case) as its mnemonic; none when the text
// lacks it or `letter` is not a letter or digit.
QString withMnemonic(const QString &text, QChar letter);
// The help tag as the widget's tool tip, shown as it stands even when it looks like HTML; assistive
// tools get it as the widget's description, as plain text.
void showHelpTag(QWidget &widget, const QString &text);
// A window title that keeps "[*]" instead of taking it as the modified-state placeholder.
QString plainWindowTitle(const QString &text);
// CR and CR LF become LF: the program separates lines with CR, Qt widgets with LF.
QString lineBreaksForDisplay(const QString &text);
// The text with a word joiner (U+2060) at each place inside a word where a line may break (after a "/"
// or a "-", say), so that it wraps at blanks only.
QString joinedInsideWords(const QString &text);

} // namespace platform

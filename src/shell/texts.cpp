/*
 * Turns the text lists of texts.h into working functions and into a table of keys. Each text
 * function hands its key, its English text and the wanted language to lookUpText, the one place
 * here that calls the platform's localisation. allTextKeys expands the same lists a second time,
 * so a text added to a list gets both its function and its table row. add_message_ is written by
 * hand in both places and has to be kept in step by hand.
 */
#include "shell/texts.h"

#include "buildsettings.h"
#include "platform/localisation.h"
#include "platform/texts.h"

namespace ZQ {
namespace {

// The store page of an application, shown as the example in add_message_.
QString exampleStorePage()
{
    // No separator is inserted, so the slash before "en/" has to come from the end of storeUrl.
    return QString::fromUtf8(buildsettings::storeUrl) + QStringLiteral("en/app/vurova-quorvane/id612345678");
}

} // namespace

QString lookUpText(const QString &key, const QString &english, const QString &lang)
{
    return platform::localisedText(key, english, lang);
}

// The # operator quotes the name as it is spelt: author_ gives the key "ZQ.author_". The
// preprocessor joins adjacent literals, so the English text must be a literal, not a variable.
#define ZQ_DEFINE_TEXT(name, english)                                                              \
    QString name(const QString &lang)                                                              \
    {                                                                                              \
        return lookUpText(QStringLiteral("ZQ." #name), QStringLiteral(english), lang);            \
    }
ZQ_TEXTS(ZQ_DEFINE_TEXT)
#undef ZQ_DEFINE_TEXT

namespace {
// The address stands as "%1" in the English text and in every translation.
const char *const addMessageEnglish =
    "As a third party developper you already have applications inside the Mac App Store or App Store.\n\n"
    "Adding an application by its identifier is as easy as taking your id. For example using \"%1\" and "
    "taking the last digits.";
} // namespace

QString add_message_(const QString &lang)
{
    // The address goes in after the look-up, because the stored texts hold "%1"; filling in the
    // English text first would leave the marker standing in a translation.
    return lookUpText(QStringLiteral("ZQ.add_message_"), QString::fromUtf8(addMessageEnglish), lang)
        .arg(exampleStorePage());
}

QList<TextKey> allTextKeys()
{
    // Rows are appended in list order and duplicates are not removed.
    QList<TextKey> keys;
#define ZQ_LIST_TEXT(name, english) keys.append({QStringLiteral("ZQ." #name), QStringLiteral(english)});
    ZQ_TEXTS(ZQ_LIST_TEXT)
#undef ZQ_LIST_TEXT
    keys.append({QStringLiteral("ZQ.add_message_"), QString::fromUtf8(addMessageEnglish)});
#define ZQ_LIST_FRAMEWORK_TEXT(name, english)                                                      \
    keys.append({QStringLiteral(#name ".LocalizedText"), QStringLiteral(english)});
    ZQ_FRAMEWORK_TEXTS(ZQ_LIST_FRAMEWORK_TEXT)
#undef ZQ_LIST_FRAMEWORK_TEXT
    for (const platform::texts::Key &platformText : platform::texts::allKeys())
        keys.append({platformText.key, platformText.english});
    return keys;
}

} // namespace ZQ

#define ZQ_DEFINE_FRAMEWORK_TEXT(name, english)                                                    \
    QString name::LocalizedText(const QString &lang)                                               \
    {                                                                                              \
        return ZQ::lookUpText(QStringLiteral(#name ".LocalizedText"), QStringLiteral(english), lang); \
    }
// Expanded outside namespace ZQ because the structs are global, hence the qualified call to
// ZQ::lookUpText.
ZQ_FRAMEWORK_TEXTS(ZQ_DEFINE_FRAMEWORK_TEXT)
#undef ZQ_DEFINE_FRAMEWORK_TEXT

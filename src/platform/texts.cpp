/*
 * Expands the one list PLATFORM_TEXTS twice, into a lookup function for each text and into the
 * rows of allKeys(), so an entry added there reaches both.
 */
#include "platform/texts.h"

#include "platform/localisation.h"

namespace platform::texts {

// #name builds the key: quit gives "Platform.quit".
#define PLATFORM_DEFINE_TEXT(name, english)                                                        \
    QString name() { return localisedText(QStringLiteral("Platform." #name), QStringLiteral(english)); }
PLATFORM_TEXTS(PLATFORM_DEFINE_TEXT)
#undef PLATFORM_DEFINE_TEXT

QList<Key> allKeys()
{
    QList<Key> keys;
#define PLATFORM_LIST_TEXT(name, english) keys.append({QStringLiteral("Platform." #name), QStringLiteral(english)});
    PLATFORM_TEXTS(PLATFORM_LIST_TEXT)
#undef PLATFORM_LIST_TEXT
    return keys;
}

} // namespace platform::texts

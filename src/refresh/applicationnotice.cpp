/*
 * Joins the name and the outcome words in the order the interface language wants and delivers them
 * as a notification's subtitle.
 */
#include "refresh/applicationnotice.h"

#include "shell/notifications.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {

void postApplicationNotice(const QString &name, const QString &done)
{
    // With c4 null the notice is dropped silently.
    if (!c4)
        return;
    const QString subtitle = lang() == QLatin1String("fr") ? QStringLiteral("Application ") + name + QLatin1Char(' ') + done
                                                           : name + QStringLiteral(" application ") + done;
    c4->DeliverNotification(m_not(str17, subtitle, QString()));
}

} // namespace ZQ

/*
 * Joins a regional base address and a path, then hands the result to the default browser,
 * reporting a failure in a message box.
 */
#include "shell/weblinks.h"

#include "buildsettings.h"
#include "mainwindow/mainwindow.h"
#include "platform/browser.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {

QString siteBase(const QString &siteDigit)
{
    // The position is the digit: "1" selects siteFrench, and the English text "0" of site_u
    // selects siteMainHttp.
    static const char *const sites[] = {buildsettings::siteMainHttp,  buildsettings::siteFrench,
                                        buildsettings::siteGerman,    buildsettings::sitePolish,
                                        buildsettings::siteMainHttps, buildsettings::siteSpanish,
                                        buildsettings::siteItalian};
    for (int digit = 0; digit < 7; ++digit) {
        if (siteDigit == QString::number(digit))
            return QString::fromUtf8(sites[digit]);
    }
    // Reached for anything but "0" to "6", such as an empty text or "04".
    return QString::fromUtf8(buildsettings::siteMainHttps);
}

void m_load(const QString &path) { openWebPage(siteBase(site_u()) + path); }

void openWebPage(const QString &address)
{
    if (const platform::Outcome opened = platform::showUrl(address); !opened)
        message_(message_open_failed(), opened.error, W1::existing());
}

} // namespace ZQ

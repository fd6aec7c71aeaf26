#include "shell/weblinks.h"

#include "buildsettings.h"
#include "platform/browser.h"
#include "shell/texts.h"

namespace ZQ {

QString siteBase(const QString &siteDigit)
{
    static const char *const sites[] = {buildsettings::siteMainHttp,  buildsettings::siteFrench,
                                        buildsettings::siteGerman,    buildsettings::sitePolish,
                                        buildsettings::siteMainHttps, buildsettings::siteSpanish,
                                        buildsettings::siteItalian};
    for (int digit = 0; digit < 7; ++digit) {
        if (siteDigit == QString::number(digit))
            return QString::fromUtf8(sites[digit]);
    }
    return QString::fromUtf8(buildsettings::siteMainHttps);
}

void m_load(const QString &path)
{
    // The browser's refusal of a malformed address is written to the warnings; nothing else to tell.
    (void)platform::showUrl(siteBase(site_u()) + path);
}

} // namespace ZQ

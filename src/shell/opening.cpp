/*
 * Moves the preferences between the stored key table and the module variables the program works
 * with. At start openApplication opens the store, lets copy_render run, then fills the variables;
 * storePreferenceVariables takes the same keys back to the table. Both directions must name the
 * same keys, or a setting would be lost between runs.
 */
#include "shell/opening.h"

#include "buildsettings.h"
#include "mining/copyrender.h"
#include "platform/folders.h"
#include "shell/preferences.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

MainCountry englishMainCountry() { return {QStringLiteral("us"), 145}; }

// The stored main country is read under every language, so that the quit writes it back; its defaults
// follow the interface language, English's under a language the program does not know.
void readCountryVariables()
{
    // The interface language only supplies fallbacks here: a stored country wins, even under a
    // language for which defaultMainCountry returns nothing.
    const MainCountry country = defaultMainCountry().value_or(englishMainCountry());
    str1 = get_string(QStringLiteral("country"), country.code);
    in6 = get_number(QStringLiteral("country_index"), country.index);
}

} // namespace

std::optional<MainCountry> defaultMainCountry()
{
    if (lang() == QLatin1String("us"))
        return englishMainCountry();
    if (lang() == QLatin1String("fr"))
        return MainCountry{QStringLiteral("fr"), 47};
    return std::nullopt;
}

void readPreferenceVariables()
{
    b2 = get_boolean(QStringLiteral("http"), true);
    b1 = get_boolean(QStringLiteral("proxy"), false);
    str6 = get_string(QStringLiteral("proxy_a"), QString());
    str5 = get_string(QStringLiteral("proxy_p"), QString());
    b6 = get_boolean(QStringLiteral("pagesc"), false);
    b3 = get_boolean(QStringLiteral("method"), true);
    // str7 is derived from b3 and has no key of its own, so code that changes b3 must set str7 as
    // well.
    str7 = b3 ? QStringLiteral("json") : QStringLiteral("xml");
    readCountryVariables();
    in10 = get_number(QStringLiteral("pages"), 0);
    str8 = get_string(QStringLiteral("url"), QString::fromUtf8(buildsettings::storeUrl));
    str9 = get_string(QStringLiteral("lookup"), QStringLiteral("lookup?id="));
}

void storePreferenceVariables()
{
    set_boolean(QStringLiteral("http"), b2);
    set_boolean(QStringLiteral("method"), b3);
    set_string(QStringLiteral("url"), str8);
    set_string(QStringLiteral("lookup"), str9);
    set_boolean(QStringLiteral("proxy"), b1);
    set_string(QStringLiteral("proxy_a"), str6);
    set_string(QStringLiteral("proxy_p"), str5);
    set_boolean(QStringLiteral("pagesc"), b6);
    set_number(QStringLiteral("pages"), in10);
    set_string(QStringLiteral("country"), str1);
    set_number(QStringLiteral("country_index"), in6);
}

platform::Outcome openApplication()
{
    // A failure is kept and returned at the end, not at once: with an empty table every getter
    // below gives its default, so the variables are usable either way.
    platform::Outcome read = preferences_init_new(platform::dataFolderPath(), preferencesFileName);
    copy_render();
    readPreferenceVariables();
    return read;
}

} // namespace ZQ

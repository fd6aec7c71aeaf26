#include "shell/preferences.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/textfile.h"
#include "platform/utf8.h"
#include "records/recordfiles.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

// Appends the pairs of `lines`; a key on the last line gets the empty value.
void loadPairs(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        ar10.append(lines.at(i));
        ar9.append(i + 1 < lines.size() ? lines.at(i + 1) : QString());
    }
}

QString withoutLineEnds(QString text)
{
    return text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// Index of the first entry with `key`, or -1. Index 0 is never an entry.
qsizetype entryIndex(const QString &key)
{
    for (qsizetype i = 1; i < ar10.size(); ++i) {
        if (ar10.at(i) == key)
            return i;
    }
    return -1;
}

// The path of a file that could neither be read nor set aside at start: it is never replaced in this run.
QString &pathLeftAsItIs()
{
    static QString path;
    return path;
}

// The file could not be read: it is renamed "<name>.bad" so that the quit's write replaces nothing.
// Where that fails, the file stays and the quit leaves it as it is.
platform::Outcome setAsideUnreadable(const QString &reason)
{
    QString error;
    if (const std::optional<QString> keptAs = setAside(ff3, &error))
        return platform::Outcome::failure(reason + QLatin1Char(' ') + file_kept_as_().arg(*keptAs));
    pathLeftAsItIs() = ff3.path();
    return platform::Outcome::failure(reason + QLatin1Char(' ') + preferences_not_kept_().arg(error));
}

} // namespace

platform::Outcome preferences_init_new(const QString &folder, const QString &file)
{
    const platform::FolderItem dataFolder(folder);
    if (!dataFolder.exists()) {
        if (platform::Outcome created = dataFolder.createAsFolder(); !created)
            return created;
    }
    pathLeftAsItIs().clear();
    ff3 = dataFolder.child(file);
    platform::TextFile prefs(ff3);
    if (!ff3.exists()) {
        prefs.create();
        return prefs.close();
    }
    QString error;
    const std::optional<QByteArray> text = prefs.readAll(&error);
    if (!text)
        return setAsideUnreadable(error);
    // Read as UTF-8, other bytes would become replacement characters and be written back so at quit.
    if (const qsizetype notUtf8At = platform::firstInvalidUtf8(*text); notUtf8At >= 0)
        return setAsideUnreadable(
            file_named_().arg(QDir::toNativeSeparators(ff3.path()), error_not_utf8().arg(notUtf8At)));
    loadPairs(platform::splitLines(QString::fromUtf8(*text)));
    return platform::Outcome::success();
}

QString get_string(const QString &key, const QString &defaultValue)
{
    const qsizetype i = entryIndex(key);
    return i < 0 ? defaultValue : ar9.at(i);
}

bool get_boolean(const QString &key, bool defaultValue)
{
    return get_string(key, defaultValue ? QStringLiteral("true") : QStringLiteral("false")) == QLatin1String("true");
}

qint64 get_number(const QString &key, qint64 defaultValue)
{
    const double value = std::trunc(numberFromText(get_string(key, QString::number(defaultValue))));
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<qint64>(std::clamp(value, lowest, highest));
}

void set_string(const QString &key, const QString &value)
{
    const QString storedKey = withoutLineEnds(key);
    const QString storedValue = withoutLineEnds(value);
    const qsizetype i = entryIndex(storedKey);
    if (i >= 0) {
        ar9[i] = storedValue;
        return;
    }
    ar10.append(storedKey);
    ar9.append(storedValue);
}

void set_boolean(const QString &key, bool value)
{
    set_string(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void set_number(const QString &key, qint64 value)
{
    set_string(key, QString::number(value));
}

platform::Outcome preferences_write()
{
    if (!pathLeftAsItIs().isEmpty() && pathLeftAsItIs() == ff3.path())
        return platform::Outcome::success();
    platform::TextFile prefs(ff3);
    prefs.create();
    for (qsizetype i = 1; i < ar10.size(); ++i) {
        prefs.writeLine(ar10.at(i));
        prefs.writeLine(ar9.at(i));
    }
    return prefs.close();
}

double numberFromText(const QString &text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    if (begin != end && *begin == '+')
        ++begin;
    const bool startsNumber = begin != end && (std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.' ||
                                               (*begin == '-' && begin + 1 != end));
    if (!startsNumber)
        return 0;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

} // namespace ZQ

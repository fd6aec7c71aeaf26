#pragma once
// The preferences store: the file "Palvix Vurova Quorvane" in the data folder, alternating key and
// value lines, read once into the preference table (ZQ::ar10, ZQ::ar9) and written once at quit.

#include <QString>

#include "platform/outcome.h"

namespace ZQ {

inline const QString preferencesFileName = QStringLiteral("Palvix Vurova Quorvane");

// Creates the folder at `folder` and an empty file `file` in it when missing, then loads the file's pairs.
// Fails when the folder or the file cannot be created or read, or the file is not valid UTF-8; the table
// then stays empty. A file that cannot be read is renamed "<name>.bad" (".bad.1", ...); when even that
// fails, it stays and is never replaced in this run. The failure says which.
platform::Outcome preferences_init_new(const QString &folder, const QString &file);

QString get_string(const QString &key, const QString &defaultValue);
bool get_boolean(const QString &key, bool defaultValue);
// The stored text as a number truncated toward zero and held within the signed 32-bit range; 0 when it is no number.
qint64 get_number(const QString &key, qint64 defaultValue);

// A line end in a key or a value is dropped, so that no value can break the file's line structure.
void set_string(const QString &key, const QString &value);
void set_boolean(const QString &key, bool value);
void set_number(const QString &key, qint64 value);

// Replaces the file with the table's pairs. On failure the old file stays and the outcome says why.
// Writes nothing when the file could not be read at start and stays in its place.
platform::Outcome preferences_write();

// The number at the start of `text` (blanks skipped), written with "." whatever the locale; 0 when there is none.
double numberFromText(const QString &text);

} // namespace ZQ

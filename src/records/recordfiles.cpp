/*
 * Connects the record files on disk with the XML readers and writers. Loading reads and parses a
 * file and, on failure, tries to move it aside and reports the problem; saving runs a writer and
 * reports a failed write. Between the two, writeRows turns table rows into record elements, and
 * RecordFields turns a record's attributes back into cells in column order. Reports go through one
 * replaceable sink or, without it, to a message box.
 */
#include "records/recordfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <iterator>

#include "mainwindow/mainwindow.h"
#include "platform/textfile.h"
#include "platform/thread.h"
#include "platform/utf8.h"
#include "records/tableaccess.h"
#include "records/textlimits.h"
#include "records/xmlreader.h"
#include "records/xmlwriter.h"
#include "shell/messages.h"
#include "shell/texts.h"

namespace ZQ {
namespace {

constexpr int maxApplicationIdLength = 18;
// Far more set-aside copies than anyone keeps; the bound only stops a runaway loop.
constexpr int maxSetAsideNumber = 10000;

// Returns a reference to the one function object, so the setter and the reporter share it; it is
// created empty on first use.
std::function<void(const QString &, const QString &)> &fileProblemSink()
{
    static std::function<void(const QString &, const QString &)> sink;
    return sink;
}

QString fileName(const QString &path) { return QFileInfo(path).fileName(); }

// For a file _ZQ.xml, number 0 gives _ZQ.xml.bad and number 2 gives _ZQ.xml.bad.2.
QString setAsideCandidate(const QString &path, int number)
{
    const QString bad = path + QStringLiteral(".bad");
    return number == 0 ? bad : bad + QLatin1Char('.') + QString::number(number);
}

// Tries the free names one after the other; `place` fails when its target exists, so a file that
// appears meanwhile is never replaced.
std::optional<QString> placeAside(const platform::FolderItem &file, QString *error,
                                  const std::function<bool(const QString &, const QString &)> &place)
{
    // Stands only if the loop runs through every number without a break.
    QString reason = aside_no_free_name();
    for (int number = 0; number <= maxSetAsideNumber; ++number) {
        const QString target = setAsideCandidate(file.path(), number);
        if (QFileInfo::exists(target))
            continue;
        if (place(file.path(), target))
            return fileName(target);
        // A failure with the target still absent is no name clash, so another number would not
        // help. If the target has appeared meanwhile, the loop goes on to the next number.
        if (!QFileInfo::exists(target)) {
            reason = aside_refused();
            break;
        }
    }
    if (error)
        *error = reason;
    return std::nullopt;
}

// The file is renamed first, since the message includes its new name or the reason the renaming
// failed.
void reportUnreadable(const platform::FolderItem &file, const QString &reason)
{
    QString error;
    const std::optional<QString> keptAs = setAside(file, &error);
    const QString kept = keptAs ? file_kept_as_().arg(*keptAs) : file_not_kept_().arg(error);
    reportFileProblem(message_read_title(), reason + QLatin1Char(' ') + kept);
}

} // namespace

bool isApplicationId(QStringView id)
{
    // The empty case needs its own test, because all_of is true for an empty range.
    if (id.isEmpty() || id.size() > maxApplicationIdLength)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

platform::FolderItem indexFile() { return platform::FolderItem::dataFolder().child(QStringLiteral("_ZQ.xml")); }

platform::FolderItem applicationFile(const QString &id, const QString &suffix)
{
    if (!isApplicationId(id))
        return {};
    return platform::FolderItem::dataFolder().child(id + suffix);
}

platform::FolderItem reviewsFileOf(const QString &id) { return applicationFile(id, QStringLiteral("_R.xml")); }

std::optional<QString> setAside(const platform::FolderItem &file, QString *error)
{
    return placeAside(file, error, [](const QString &from, const QString &to) { return QFile::rename(from, to); });
}

std::optional<QString> copyAside(const platform::FolderItem &file, QString *error)
{
    return placeAside(file, error, [](const QString &from, const QString &to) { return QFile::copy(from, to); });
}

bool loadRecordFile(const platform::FolderItem &file, XmlEventReader &reader)
{
    QString readError;
    std::optional<QByteArray> text = platform::TextFile(file).readAll(&readError);
    if (!text) {
        reportUnreadable(file, readError);
        return false;
    }
    // The bytes are moved out here, so text must not be used afterwards.
    const platform::Outcome parsed = reader.parse(std::move(*text));
    if (!parsed) {
        reportUnreadable(file, file_named_().arg(QDir::toNativeSeparators(file.path()), parsed.error));
        return false;
    }
    return true;
}

bool streamRecordFile(const platform::FolderItem &file, XmlEventReader &reader)
{
    // The fallback reads the file again from its start, and it alone reports a failure and sets
    // the file aside.
    return reader.parseStreamed(file.path()) || loadRecordFile(file, reader);
}

namespace {

template <class Record> void putRowNumber(Record &record, const char *name, int row)
{
    // A 32-bit int needs at most 11 characters, sign included, so the conversion fits and its
    // error code is not checked. to_chars writes no NUL, hence the view with an explicit length
    // below.
    char digits[16];
    const char *end = std::to_chars(std::begin(digits), std::end(digits), row).ptr;
    record.attribute(name, QByteArrayView(digits, end - digits));
}

template <class Record>
void putCellTexts(Record &record, const TableRows &table, int row, std::span<const ColumnAttribute> attributes)
{
    for (const ColumnAttribute &attribute : attributes)
        record.attribute(attribute.name.data(), table.cell(row, attribute.column));
}

// A document takes the text of each cell.
void putCells(XmlElement &record, const TableRows &table, int row, std::span<const ColumnAttribute> attributes)
{
    putCellTexts(record, table, row, attributes);
}

// A stream takes the cells' UTF-8 as the table holds it, when it does.
void putCells(StreamedRecord &record, const TableRows &table, int row, std::span<const ColumnAttribute> attributes)
{
    // Kept between calls so that its storage can be reused; it is filled anew for each row.
    thread_local std::vector<QByteArrayView> held;
    if (!table.rowUtf8(row, held)) {
        putCellTexts(record, table, row, attributes);
        return;
    }
    for (const ColumnAttribute &attribute : attributes) {
        const size_t column = size_t(attribute.column);
        record.attribute(attribute.name, column < held.size() ? held[column] : QByteArrayView());
    }
}

} // namespace

template <class Writer>
void writeRows(Writer &writer, const char *recordName, const char *numberName, const TableRows &table,
               std::span<const ColumnAttribute> attributes)
{
    // The type that writer.record returns picks the putCells overload: text for a document, UTF-8
    // where available for a stream. With rowCount() in the loop condition, a table that shrinks
    // during a yield ends the loop early.
    for (int row = 0; row < table.rowCount(); ++row) {
        auto record = writer.record(recordName);
        if (numberName)
            putRowNumber(record, numberName, row);
        putCells(record, table, row, attributes);
        platform::yield();
    }
}

// The template's body is in this source file, so other files can link only the writer types
// instantiated here; another type needs its own line.
template void writeRows(IndentedXmlWriter &, const char *, const char *, const TableRows &,
                        std::span<const ColumnAttribute>);
template void writeRows(XmlRecordStream &, const char *, const char *, const TableRows &,
                        std::span<const ColumnAttribute>);

RecordFields::RecordFields(const QStringList &names, int columns, ColumnLimit limit)
{
    for (int column = 0; column < columns; ++column) {
        // value() gives an empty string past the end of names, so a short list leaves the
        // remaining columns nameless and their cells empty.
        names_ << names.value(column).toUtf8();
        limits_ << limit(column);
    }
    hints_.assign(std::size_t(columns), 0);
}

QStringList RecordFields::read(const XmlAttributeList &attributeList) const
{
    QStringList cells;
    cells.reserve(names_.size());
    for (qsizetype column = 0; column < names_.size(); ++column) {
        const QByteArray &name = names_[column];
        cells << (name.isEmpty() ? QString() : cutToLimit(attributeList.value(name), limits_[column]));
        platform::yield();
    }
    return cells;
}

// Returns the member buffer itself: the next call overwrites the cells, so a caller must use or
// copy them first.
const std::vector<QByteArrayView> &RecordFields::readUtf8(const XmlAttributeList &attributeList)
{
    utf8Cells_.clear();
    for (qsizetype column = 0; column < names_.size(); ++column) {
        const QByteArray &name = names_[column];
        const QByteArrayView value =
            name.isEmpty() ? QByteArrayView() : attributeList.utf8Value(name, hints_[std::size_t(column)]);
        utf8Cells_.push_back(platform::leadingUtf8(value, limits_[column]));
        platform::yield();
    }
    return utf8Cells_;
}

WriteResult saveRecordFile(IndentedXmlWriter &writer, const platform::FolderItem &file)
{
    return saveRecordFile(file, [&writer](const QString &path) { return writer.save(path); });
}

WriteResult saveRecordFile(const platform::FolderItem &file, const std::function<platform::Outcome(const QString &path)> &save)
{
    // For example, the identifier "12a" makes applicationFile return a null reference, which ends
    // here without calling save.
    if (file.isNull())
        return WriteResult::NotWritten;
    const platform::Outcome saved = save(file.path());
    if (saved)
        return WriteResult::Written;
    reportSaveFailure(saved.error);
    return WriteResult::NotWritten;
}

void showProcessState(const QString &state) { mainWindowAccess().setProcessLine(vurova_process_() + state); }

void reportFileProblem(const QString &message, const QString &explanation)
{
    if (fileProblemSink()) {
        fileProblemSink()(message, explanation);
        return;
    }
    message_(message, explanation, W1::existing());
}

void reportSaveFailure(const QString &error)
{
    reportFileProblem(message_save_title(), error + save_old_kept());
}

namespace testing {

void setFileProblemSink(std::function<void(const QString &, const QString &)> sink)
{
    fileProblemSink() = std::move(sink);
}

} // namespace testing
} // namespace ZQ

#pragma once
// The record files of the data folder and what happens to one that cannot be used: where each file
// lies, which application identifiers may name files, and how a file that cannot be read is set aside
// and the user told.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/folderitem.h"
#include "platform/outcome.h"

namespace ZQ {

class IndentedXmlWriter;
class TableRows;
class XmlRecordStream;
class XmlAttributeList;
class XmlEventReader;

// An attribute of a record element and the table column that gives its value.
struct ColumnAttribute {
    std::string_view name; // a literal, so it ends with a NUL
    int column;
};

// What a record writer did.
enum class WriteResult {
    NothingToWrite, // its table had no rows: no document was built and the file is untouched
    Written,
    NotWritten, // the document was built but not saved (no file reference, or the write failed)
};

// True for 1 to 18 ASCII digits: the only identifiers that become part of a file name or an address.
bool isApplicationId(QStringView id);

// The application index file "_ZQ.xml" in the data folder.
platform::FolderItem indexFile();
// The data folder's file named by an application's identifier followed by `suffix` ("_A.xml",
// "_.png"); null (no file reference) when the identifier is not 1 to 18 digits.
platform::FolderItem applicationFile(const QString &id, const QString &suffix);
// The application's reviews file: its identifier followed by "_R.xml"; null as above.
platform::FolderItem reviewsFileOf(const QString &id);

// Renames `file` to "<name>.bad", or ".bad.1", ".bad.2", ... when taken; never replaces a file.
// The name it got, or nullopt (and the reason in `error`) when it could not be renamed.
std::optional<QString> setAside(const platform::FolderItem &file, QString *error = nullptr);
// The same, leaving the file in place and putting a copy aside.
std::optional<QString> copyAside(const platform::FolderItem &file, QString *error = nullptr);

// Reads `file` whole and hands it to `reader`. When it cannot be read or is not well-formed XML, the
// reader raises no event, the file is set aside and the user is told; returns false then.
bool loadRecordFile(const platform::FolderItem &file, XmlEventReader &reader);
// The same, reading the file as a stream first; where the stream gives up, the file is read again
// whole, as loadRecordFile does. The reader must keep its rows until the end of the document.
bool streamRecordFile(const platform::FolderItem &file, XmlEventReader &reader);

// Sets the main window's "Process :" line to "Process :" followed by `state` (" idle.", " creating.").
void showProcessState(const QString &state);

// One record element per row of `table`, in row order: first `numberName` (unless null) with the row's
// index from 0, then `attributes` in their order. The row count is read again before every row.
// `Writer` is IndentedXmlWriter or XmlRecordStream.
template <class Writer>
void writeRows(Writer &writer, const char *recordName, const char *numberName, const TableRows &table,
               std::span<const ColumnAttribute> attributes);

// A table's field names (ZQ::ar3, ZQ::ar4), by which a reader looks up the attributes of a record, and
// the longest value each column keeps (records/textlimits.h), so that a file saved with an overlong
// field gives it back cut.
class RecordFields {
public:
    using ColumnLimit = qsizetype (*)(int column);

    RecordFields(const QStringList &names, int columns, ColumnLimit limit);
    // One cell per column: the value of the attribute named by the column's field, cut to the column's
    // limit; empty for a column without a name. Yields after each cell.
    QStringList read(const XmlAttributeList &attributeList) const;
    // The same cells as UTF-8 bytes, valid while the parsed text lives.
    const std::vector<QByteArrayView> &readUtf8(const XmlAttributeList &attributeList);

private:
    QList<QByteArray> names_; // in UTF-8
    QList<qsizetype> limits_; // in UTF-8 bytes
    std::vector<QByteArrayView> utf8Cells_;
    std::vector<std::size_t> hints_; // where each name stood in the record read last
};

// Saves the writer's finished text as `file`; a failed write is reported and keeps the old file.
// A null `file` (no file reference) writes nothing and reports nothing.
WriteResult saveRecordFile(IndentedXmlWriter &writer, const platform::FolderItem &file);
// The same with `save` writing the file at the path it is given.
WriteResult saveRecordFile(const platform::FolderItem &file, const std::function<platform::Outcome(const QString &path)> &save);

// Tells the user that a file of the program could not be read or written: the program's message box
// over the main window.
void reportFileProblem(const QString &message, const QString &explanation);

// The report of a file that could not be saved; `error` is the atomic writer's (it names the file),
// which kept the old file.
void reportSaveFailure(const QString &error);

namespace testing {
// While set, reports go to `sink` instead of the user; an empty sink restores the default.
void setFileProblemSink(std::function<void(const QString &message, const QString &explanation)> sink);
} // namespace testing

} // namespace ZQ

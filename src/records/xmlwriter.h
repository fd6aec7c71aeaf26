#pragma once
// The one writer of every XML file of the program (record files, the log file, the XML exports):
// a document built in the XML writer state (ZQ::rnxd, ZQ::rnr, ZQ::rnn), indented with ZQ::m_level,
// serialised with the declaration on line 1 and the root start tag on line 2, trimmed, and written
// with one line end after it through the atomic writer.
//
// Every value is cleaned before it goes into the document: code points XML 1.0 forbids (C0 controls
// other than TAB, LF and CR, U+FFFE, U+FFFF, unpaired surrogates, invalid UTF-8) are dropped. The
// serialiser writes TAB, LF and CR inside attribute values as character references, so they come
// back from a reader; it never skips control characters (there are none left to skip).
//
// A file whose records carry attributes only can also be streamed (XmlRecordStream): the same bytes,
// written as they are made, without a document.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "platform/atomicwriter.h"
#include "platform/folderitem.h"
#include "platform/outcome.h"

namespace ZQ {

// `text` as UTF-8 without the code points XML 1.0 forbids, appended to `out`.
void appendXmlText(std::string &out, QStringView text);
void appendXmlText(std::string &out, QByteArrayView utf8);

// An element of the document being built: a record, or the root when it carries the fields itself.
class XmlElement {
public:
    explicit XmlElement(pugi::xml_node node, std::string *buffer) : node_(node), buffer_(buffer) {}

    // Sets an attribute; attributes keep the order in which they are set.
    XmlElement &attribute(const char *name, QStringView value);
    XmlElement &attribute(const char *name, QByteArrayView utf8Value);
    // Appends a child element holding one text node with the value (a field of the record).
    XmlElement &field(const char *name, QStringView value);
    // Appends a child element, a record nested in this one.
    XmlElement record(const char *name);

    pugi::xml_node node() const { return node_; }

private:
    const char *cleaned(QStringView value);
    const char *cleaned(QByteArrayView utf8Value);

    pugi::xml_node node_;
    std::string *buffer_;
};

class IndentedXmlWriter {
public:
    // A new document in ZQ::rnxd with its root element, by name, in ZQ::rnr.
    explicit IndentedXmlWriter(const char *rootName);
    IndentedXmlWriter(const IndentedXmlWriter &) = delete;
    IndentedXmlWriter &operator=(const IndentedXmlWriter &) = delete;

    XmlElement root() { return XmlElement(rootNode_, &buffer_); }
    // A new record element appended to the root, held in ZQ::rnn.
    XmlElement record(const char *name);

    // The finished text: indented, serialised, a line feed before the root start tag, trimmed, and
    // the one line end of the line write. Call once: the indentation changes the document.
    QByteArray finishedText();
    // Writes the finished text as the whole file at `path`, replacing it only when all was written.
    // A link at `path` is refused unless `link` says to follow it (a path the user chose).
    platform::Outcome save(const QString &path, platform::LinkTarget link = platform::LinkTarget::Refuse);

    // Sets ZQ::rnn, ZQ::rnxd and ZQ::rnr back to none, in this order (the writers that release them).
    static void releaseState();

private:
    std::string rootName_;
    pugi::xml_node rootNode_;
    std::string buffer_; // the cleaned value being set
};

class XmlRecordStream;

// A record being streamed: attributes only.
class StreamedRecord {
public:
    explicit StreamedRecord(XmlRecordStream &stream) : stream_(stream) {}
    StreamedRecord &attribute(std::string_view name, QStringView value);
    // The same with the value as UTF-8 bytes, written as attribute(name, QString::fromUtf8(utf8Value)).
    StreamedRecord &attribute(std::string_view name, QByteArrayView utf8Value);

private:
    XmlRecordStream &stream_;
};

// The text IndentedXmlWriter finishes for a root holding records with attributes only, handed to
// `sink` in pieces as the records are made.
class XmlRecordStream {
public:
    XmlRecordStream(const char *rootName, const platform::PieceSink &sink);
    XmlRecordStream(const XmlRecordStream &) = delete;
    XmlRecordStream &operator=(const XmlRecordStream &) = delete;

    // A new record element after the last one; it ends where the next one starts.
    StreamedRecord record(const char *name);
    // Ends the last record and the root, and hands over the rest. Call once, last.
    void finish();

private:
    friend class StreamedRecord;
    void attribute(std::string_view name, QStringView value);
    void attribute(std::string_view name, QByteArrayView utf8Value);
    // Writes the attribute's name with room for a value of `valueUnits` code units or bytes after it;
    // returns where the value goes.
    char *startAttribute(std::string_view name, size_t valueUnits);
    // Closes the value that ends at `valueEnd`.
    void endAttribute(char *valueEnd);
    void append(std::string_view text);
    // Where `bytes` more can be written; the piece is handed over first when they do not fit.
    char *room(size_t bytes);
    void handOver();

    std::string rootName_;
    const platform::PieceSink &sink_;
    std::unique_ptr<char[]> piece_;
    size_t capacity_ = 0;
    size_t size_ = 0;
    bool hasRecords_ = false;
};

// Streams the file of a root named `rootName` with the records `records` makes, through the atomic
// writer, to `path` (a link is refused).
platform::Outcome saveStreamedXml(const QString &path, const char *rootName,
                                  const std::function<void(XmlRecordStream &)> &records);

} // namespace ZQ

#pragma once
// Shared by the JSON node tests: loading a text and reporting what came of it.

#include "json/jso0.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <functional>
#include <string>
#include <string_view>

namespace jsontest {

inline std::string_view bytes(const QByteArray &text) { return {text.constData(), static_cast<std::size_t>(text.size())}; }

// The text a load gives (written back with the default options), or the error it raised.
struct Outcome {
    QByteArray text;
    qint64 errorNumber = -1;
    QString message;
};

inline Outcome load(const QByteArray &text, bool strict = false)
{
    try {
        const ZQ::JSO0 node(bytes(text), strict);
        return {QByteArray::fromStdString(node.ToString()), -1, {}};
    } catch (const ZQ::JSONException &error) {
        return {{}, error.ErrorNumber(), QString::fromUtf8(error.what())};
    }
}

// Loads the row's "text" and compares what came of it with its "written", "number" and
// "message" columns.
inline void compareLoadWithRow()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    QFETCH(qint64, number);
    QFETCH(QString, message);
    const Outcome outcome = load(text);
    QCOMPARE(outcome.errorNumber, number);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.text, written);
}

// The number of the JSON error action raised (its message in *message), or -1.
inline qint64 jsonErrorOf(const std::function<void()> &action, QString *message = nullptr)
{
    try {
        action();
    } catch (const ZQ::JSONException &error) {
        if (message)
            *message = QString::fromUtf8(error.what());
        return error.ErrorNumber();
    }
    return -1;
}

// The one element of a text such as [x], loaded with the given grammar.
inline ZQ::JSONValue onlyElement(const QByteArray &text, bool strict = false)
{
    const ZQ::JSO0 node(bytes(text), strict);
    return node.Value(std::int64_t{0});
}

} // namespace jsontest

#pragma once
// The program started over a data folder (empty, or holding the main window's three applications:
// "Tide Table" 111111111, "Pocket Ledger" 222222222, "Night Sky Atlas" 333333333, listed last and
// selected), asking a fake store for lookups and artwork, with the log window open so that requests are
// logged. Message boxes are answered from a script; notifications are recorded.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QTest>
#include <memory>

#include "activitylog/logwindow.h"
#include "buildsettings.h"
#include "mainwindow/mainwindow.h"
#include "platform/http.h"
#include "platform/window.h"
#include "shell/app.h"
#include "shell/shellfixture.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "support/fakestore.h"
#include "support/platformscript.h"
#include "support/overlongtexts.h"
#include "support/recorders.h"
#include "support/rowstable.h"

namespace testsupport {

class StoreFixture : public ShellFixture {
public:
    enum class Files { None, ThreeApplications };

    explicit StoreFixture(Files files = Files::None, const QString &language = QString())
    {
        useLanguage(language);
        if (files == Files::ThreeApplications)
            seedThreeApplications();
        app = ZQ::startApplication();
        ZQ::str8 = store.baseAddress();
        ZQ::str1 = language == QLatin1String("fr") ? QStringLiteral("fr") : QStringLiteral("us");
        (void)W7::get();
    }
    ~StoreFixture()
    {
        platform::testing::restoreHttpTimeLimits();
        app.reset();
        platform::testing::destroyAllWindows();
    }

    static W1 &main() { return W1::get(); }
    static platform::ListBox &applications() { return W1::get().L(1); }

    static QStringList rowOf(const platform::ListBox &list, int row)
    {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells << list.cell(row, column);
        return cells;
    }
    // The log rows without their date and identifier: application, country, status, action.
    static QList<QStringList> logRows()
    {
        QList<QStringList> rows;
        const platform::ListBox &log = *W7::get().L;
        for (int row = 0; row < log.listCount(); ++row)
            rows << QStringList{log.cell(row, 0), log.cell(row, 1), log.cell(row, 3), log.cell(row, 4)};
        return rows;
    }
    static QStringList sidebar()
    {
        QStringList labels;
        for (int label = 0; label <= 7; ++label)
            labels << W1::get().LA(label).text();
        return labels;
    }
    static QStringList mirror()
    {
        return {ZQ::str13, ZQ::str10, ZQ::str14, ZQ::str15, ZQ::str11, ZQ::str12, QString::number(ZQ::in11)};
    }
    static QSize iconSize() { return W1::get().CA(0).backdrop().size(); }
    static bool tablesEnabled() { return W1::get().L(0).enabled() && W1::get().L(1).enabled(); }
    static QString processLine() { return W1::get().LX1(6).text(); }

    // Every file of the data folder, by name, with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> contents;
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
            contents.insert(name, readDataFile(name));
        return contents;
    }
    QSize pictureSize(const QString &name) const { return QImage(dataPath(name), "PNG").size(); }

    // The store answers the lookup of `id` with `body`, whatever the generated answer would be.
    void answerLookup(const QString &id, const QByteArray &body, int status = 200)
    {
        FakeStore::Rule rule;
        rule.status = status;
        rule.body = body;
        store.addRule(lookupPath(id), rule);
    }
    QString lookupPath(const QString &id) const { return QStringLiteral("/%1/lookup?id=%2").arg(ZQ::str1, id); }
    QList<FakeStore::Request> requestsTo(const QString &pathPrefix) const
    {
        QList<FakeStore::Request> found;
        for (const FakeStore::Request &request : store.requests()) {
            if (request.path.startsWith(pathPrefix))
                found << request;
        }
        return found;
    }
    // An address on which nothing listens.
    static QString refusingAddress() { return QStringLiteral("http://127.0.0.1:1/"); }

    FakeStore store;
    ScriptedDialogs dialogs;
    NotificationRecorder notifications;
    std::unique_ptr<App> app;

private:
    void seedThreeApplications()
    {
        const QDir fixtures(QStringLiteral(ZQ_TEST_FIXTURES "/mainwindow"));
        for (const QString &name : fixtures.entryList(QDir::Files))
            QFile::copy(fixtures.filePath(name), dataPath(name));
    }
};

// The application row of the fake store's lookup answer for 42 (and of tests/fixtures/store/lookup_42.json,
// whose addresses start with "http://store.example/" on the "us" store).
inline QStringList rowOf42(const QString &base, const QString &country)
{
    return {"Application 42",
            "42",
            "Seller of 42",
            "Seller of 42",
            base + country + "/developer/id42",
            "$1.99",
            base + "artwork/42/512.png",
            "Application 42",
            base + country + "/app/id42",
            "com.example.app42",
            "Productivity",
            QString::fromUtf8(buildsettings::storeUrl) + country + "/genre/software/id6007",
            "2015-03-02T08:00:00Z",
            "",
            base + "seller/42",
            "4+",
            "4+",
            "4.5",
            "1234",
            "4.25",
            "321",
            "52428800",
            QString::fromUtf8("Keeps your notes in order.\n\nSyncs & shares – “quickly”."),
            "Fixes a crash when opening <large> files.",
            "11.0",
            "software",
            "2.4.1",
            "software"};
}

// Members of a lookup answer far past their limits, for a test's data: "member", its UTF-8 "value",
// and the "cells" of the application row it gives once cut, on the "us" store. The description and the
// release notes take the long limit.
inline void addOverlongMemberRows()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<CellsByColumn>("cells");
    const auto addRow = [](const char *tag, const QString &member, const OverlongText &overlong,
                           const QList<int> &columns) {
        CellsByColumn cells;
        for (const int column : columns)
            cells.insert(column, overlong.kept);
        QTest::newRow(tag) << member << overlong.text << cells;
    };
    addRow("name, two-byte characters", "trackName", overlongText(eAcute, ZQ::shortFieldLimit), {0, 7});
    addRow("seller, four-byte characters", "sellerName", overlongText(grinning, ZQ::shortFieldLimit), {2});
    addRow("file size as a text", "fileSizeBytes", overlongText("9", ZQ::shortFieldLimit), {21});
    addRow("description", "description", overlongText("d", ZQ::longTextLimit), {22});
    addRow("release notes, three-byte characters", "releaseNotes", overlongText(euro, ZQ::longTextLimit), {23});
    // The kind is a cell of its own and part of the category address, which is cut as a whole.
    const OverlongText kind = overlongText("k", ZQ::shortFieldLimit);
    const QString category = QString::fromUtf8(buildsettings::storeUrl) + QStringLiteral("us/genre/") + kind.kept;
    QTest::newRow("kind") << QStringLiteral("kind") << kind.text
                          << CellsByColumn{{25, kind.kept}, {11, category.left(ZQ::shortFieldLimit)}};
}

// The field names (ZQ::ar3) of the columns of `cells` whose text the index file `index` does not hold
// as the value of the field's attribute.
inline QStringList fieldsNotSaved(const QByteArray &index, const CellsByColumn &cells)
{
    const QString text = QString::fromUtf8(index);
    QStringList missing;
    for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
        const QString field = ZQ::ar3.at(cell.key());
        if (!text.contains(QLatin1Char(' ') + field + QStringLiteral("=\"") + cell.value() + QLatin1Char('"')))
            missing << field;
    }
    return missing;
}

// A square PNG picture of `side` pixels in `colour`.
inline QByteArray pngOf(int side, const QColor &colour = Qt::darkCyan)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The messages shown, as "message / explanation".
inline QStringList shownMessages(const ScriptedDialogs &dialogs)
{
    QStringList messages;
    for (const platform::testing::ShownBox &box : dialogs.shown())
        messages << box.message + QStringLiteral(" / ") + box.explanation;
    return messages;
}

} // namespace testsupport

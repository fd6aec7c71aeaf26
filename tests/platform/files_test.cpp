/*
 * Checks file handling on real folders: replacing a whole file, reading and writing lines of text,
 * and the items that name, create, copy and remove files and folders. Each class makes a new data
 * folder in init and drops it in cleanup, so no test sees another's files. The tests prepare files
 * with writeRaw and inspect them with contentsOf and entriesOf, which use Qt directly and so do
 * not lean on the code being tested. A failed write is checked both by its reported outcome and by
 * what is left on the disk.
 */
#include "support/datafolder.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"
#include "support/harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/atomicwriter.h"
#include "platform/folderitem.h"
#include "platform/localisation.h"
#include "platform/processlimits.h"
#include "platform/textfile.h"
#include "platform/texts.h"

using platform::FolderItem;
using platform::TextFile;

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison with an
// empty QByteArray fails when the file is missing.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Replaces what the file held, since WriteOnly truncates. A failed check here marks the test as
// failed but returns only from this helper, so the calling test still runs on.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden entries are listed too, so that a temporary file left behind under a dotted name would
// show up in the comparisons.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class AtomicWriterTest : public QObject {
    Q_OBJECT
    std::optional<testsupport::TemporaryDataFolder> folder;
private slots:
    // The program ignores the file-size signal from its start; so does this test of its writer.
    void initTestCase() { platform::ignoreFileSizeLimitSignal(); }
    void init() { folder.emplace(); }
    void cleanup()
    {
        // The language outlives a test, and a failed check leaves aFullDiskIsNamed early.
        // Resetting it here, which runs in either case, keeps French out of the next test.
        platform::testing::setLanguage({});
        folder.reset();
    }

    void aFailedWriteKeepsTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<int>("size");
        // 1048576 bytes, 256 times the limit of 4096 set in the test. The 6000 bytes of the other
        // row are also past the limit, but are refused only later.
        QTest::newRow("fails while writing") << (1 << 20);
        // Small enough to sit in the write buffer until the file is committed.
        QTest::newRow("fails at the final flush") << 6000;
    }

    void aFailedWriteKeepsTheOldFileAndSaysWhy()
    {
        QFETCH(int, size);
        const QString path = folder->filePath("_ZQ.xml");
        writeRaw(path, "old contents\n");
        platform::Outcome outcome;
        {
            // The limit lives only in this block, while the outcome is declared outside it, so the
            // checks below run after the limit object is gone.
            testsupport::FileSizeLimit limit(4096);
            outcome = platform::saveWholeFile(path, QByteArray(size, 'x'));
        }
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error, platform::texts::file_not_written().arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(contentsOf(path), QByteArray("old contents\n"));
        // The old file must be the only entry: a partly written temporary file left beside it
        // would fail here.
        QCOMPARE(entriesOf(folder->path()), QStringList{"_ZQ.xml"});
    }

    // A full disk is named as such, in the interface language.
    void aFullDiskIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("English") << "" << "no space is left on the disk";
        QTest::newRow("French") << "fr" << "il ne reste plus de place sur le disque";
    }
    void aFullDiskIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, reason);
        const testsupport::FullDisk disk;
        // Mounting depends on the rights of whoever runs the tests, so without it the row is
        // skipped and not failed.
        if (!disk.isMounted())
            QSKIP("a small file system could not be mounted (that needs the right to mount)");
        platform::testing::setLanguage(language);
        const QString path = disk.filePath("_ZQ.xml");
        writeRaw(path, "old contents\n");
        // The old contents must fit on the disk and this 1 MiB must not; the test relies on the
        // mounted file system being smaller than that.
        const platform::Outcome outcome = platform::saveWholeFile(path, QByteArray(1 << 20, 'x'));
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error, platform::texts::file_not_written().arg(path, reason));
        QCOMPARE(contentsOf(path), QByteArray("old contents\n"));
        QCOMPARE(entriesOf(disk.path()), QStringList{"_ZQ.xml"});
    }

    void aWriteIntoAMissingFolderFailsAndSaysWhere()
    {
        const QString path = folder->filePath("missing/file.xml");
        const platform::Outcome outcome = platform::saveWholeFile(path, "x");
        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.error.contains(path), qPrintable(outcome.error));
        QVERIFY(!QFile::exists(path));
    }

    void aWriteReplacesTheWholeFile()
    {
        const QString path = folder->filePath("prefs");
        writeRaw(path, "a much longer old content\n");
        QVERIFY(platform::saveWholeFile(path, "new\n").ok());
        QCOMPARE(contentsOf(path), QByteArray("new\n"));
        // Empty contents are a valid write: the file must remain and be empty, which contentsOf
        // tells apart from a file that was removed.
        QVERIFY(platform::saveWholeFile(path, "").ok());
        QCOMPARE(contentsOf(path), QByteArray());
        QCOMPARE(entriesOf(folder->path()), QStringList{"prefs"});
    }

    // A link on the way from the data folder to one of its files, to a folder elsewhere: the program's
    // own writes are refused there and leave that folder as it was; a path the user chose follows it.
    void noOwnWriteGoesThroughALinkedFolder_data()
    {
        QTest::addColumn<QString>("linked"); // the folder replaced by a link, in the data folder
        QTest::addColumn<QString>("written"); // the file written, in the data folder
        QTest::addColumn<bool>("chosenByTheUser");
        QTest::newRow("the file's folder") << "render" << "render/m.js" << false;
        // The link stands two levels above the file, so looking only at the folder that directly
        // holds the file would miss it.
        QTest::newRow("a folder further up") << "render" << "render/inner/m.js" << false;
        QTest::newRow("a folder further down") << "render/inner" << "render/inner/m.js" << false;
        QTest::newRow("a path chosen by the user") << "render" << "render/m.js" << true;
    }
    void noOwnWriteGoesThroughALinkedFolder()
    {
        QFETCH(QString, linked);
        QFETCH(QString, written);
        QFETCH(bool, chosenByTheUser);
        QTemporaryDir elsewhere;
        // The folder behind the link has an "inner" of its own, so render/inner/m.js leads to an
        // existing folder through the link. The refusal then cannot come from a missing folder.
        QVERIFY(QDir(elsewhere.path()).mkpath("inner"));
        QVERIFY(QDir(folder->path()).mkpath("render"));
        // The link can be made only where its name is free. For "render" this removes the folder
        // just made; for "render/inner" there is nothing to remove, which also counts as success.
        QVERIFY(QDir(folder->filePath(linked)).removeRecursively());
        QVERIFY(QFile::link(elsewhere.path(), folder->filePath(linked)));
        const QString path = folder->filePath(written);
        const platform::Outcome outcome = platform::saveWholeFile(
            path, "map\n", chosenByTheUser ? platform::LinkTarget::Follow : platform::LinkTarget::Refuse);
        if (chosenByTheUser) {
            QVERIFY2(outcome.ok(), qPrintable(outcome.error));
            QCOMPARE(contentsOf(path), QByteArray("map\n"));
            return;
        }
        // The message names the link itself, not the folder holding the file: for
        // render/inner/m.js with "render" linked, it names "render".
        QCOMPARE(outcome.error, platform::texts::file_not_written().arg(
                                    path, platform::texts::folder_is_link().arg(folder->filePath(linked))));
        // Neither level of the folder behind the link may have gained an entry, not even a
        // temporary file.
        QCOMPARE(entriesOf(elsewhere.path()), QStringList{"inner"});
        QCOMPARE(entriesOf(elsewhere.filePath("inner")), QStringList());
    }
};
ZQ_TEST(AtomicWriterTest)

class TextFileTest : public QObject {
    Q_OBJECT
    std::optional<testsupport::TemporaryDataFolder> folder;
private slots:
    void init() { folder.emplace(); }
    void cleanup() { folder.reset(); }

    void readsLinesAtEveryLineEnd_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("lines");
        // A line end closes a line and does not separate two: no bytes give no lines, while a
        // single LF gives one empty line.
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("LF") << QByteArray("http\ntrue\n") << QStringList{"http", "true"};
        // CR and LF together count as one end. Taken as two, they would put an empty line after
        // "http".
        QTest::newRow("CRLF") << QByteArray("http\r\ntrue\r\n") << QStringList{"http", "true"};
        QTest::newRow("CR") << QByteArray("http\rtrue\r") << QStringList{"http", "true"};
        QTest::newRow("no final line end") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n") << QStringList{"a", "", "", "b"};
        QTest::newRow("one empty line") << QByteArray("\n") << QStringList{""};
        QTest::newRow("blanks kept") << QByteArray("  url \n\t\n") << QStringList{"  url ", "\t"};
        // The literal is split after \xa9 because the following f is a hex digit and would
        // otherwise be read as part of the escape.
        QTest::newRow("UTF-8") << QByteArray("Pr\xc3\xa9""f\xc3\xa9rences\n") << QStringList{QString::fromUtf8("Préférences")};
    }
    void readsLinesAtEveryLineEnd()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, lines);
        const QString path = folder->filePath("Palvix Vurova Quorvane");
        writeRaw(path, stored);
        // Comparing with an optional keeps an empty file, which gives an empty list, apart from an
        // unreadable one, which gives no list.
        QCOMPARE(TextFile(path).readLines(), std::optional<QStringList>(lines));
    }

    void writtenLinesEndWithLineFeedsAndReadBack()
    {
        TextFile file(FolderItem::dataFolder().child("Palvix Vurova Quorvane"));
        const QStringList lines{"proxy_a", "", " spaced ", QString::fromUtf8("café")};
        file.create();
        for (const QString &line : lines)
            file.writeLine(line);
        QVERIFY(file.close().ok());
        // The bytes are compared before reading back, because readLines takes other line ends too
        // and would hide a wrong one.
        QCOMPARE(contentsOf(file.path()), QByteArray("proxy_a\n\n spaced \ncaf\xc3\xa9\n"));
        QCOMPARE(file.readLines(), std::optional<QStringList>(lines));
    }

    void nothingReachesTheFileBeforeClose()
    {
        const QString path = folder->filePath("m.css");
        writeRaw(path, "old\n");
        TextFile file(path);
        file.create();
        file.writeLine("new");
        // Neither create nor writeLine may touch the old file; the new contents take its place
        // only when close succeeds.
        QCOMPARE(contentsOf(path), QByteArray("old\n"));
        QVERIFY(file.close().ok());
        QCOMPARE(contentsOf(path), QByteArray("new\n"));
    }

    void anUnreadableFileGivesNothingAndSaysWhy()
    {
        const QString path = folder->filePath("absent.xml");
        QString error;
        QCOMPARE(TextFile(path).readLines(&error), std::nullopt);
        QVERIFY2(error.contains(path), qPrintable(error));
        // Cleared so that the last check sees a message from readAll and not the one left by
        // readLines.
        error.clear();
        // A folder exists but has no contents to read, so this failure differs from that of the
        // absent file above.
        QCOMPARE(TextFile(folder->path()).readAll(&error), std::nullopt);
        QVERIFY(!error.isEmpty());
    }
};
ZQ_TEST(TextFileTest)

class FolderItemTest : public QObject {
    Q_OBJECT
    std::optional<testsupport::TemporaryDataFolder> folder;
private slots:
    void init() { folder.emplace(); }
    void cleanup() { folder.reset(); }

    // A child must lie directly in its parent. Names that are empty, that mean the folder itself
    // or the one above, or that contain a slash give a null item.
    void childNamesMustBeSinglePlainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "123_R.xml" << true;
        QTest::newRow("blanks") << "Palvix Vurova Quorvane" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("path") << "render/m.css" << false;
        QTest::newRow("escaping path") << "../x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
    }
    void childNamesMustBeSinglePlainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        const FolderItem child = FolderItem::dataFolder().child(name);
        QCOMPARE(!child.isNull(), valid);
        if (valid) {
            QCOMPARE(child.name(), name);
            QCOMPARE(child.parent().path(), folder->path());
        }
    }

    void aNullItemHasNullChildrenAndFailsToBeCreated()
    {
        // An item made without a path is null. Calls on it report failure through their results,
        // so a chain of child calls can be checked once at its end.
        const FolderItem nothing;
        QVERIFY(nothing.child("a").isNull());
        QVERIFY(!nothing.exists());
        QVERIFY(!nothing.createAsFolder().ok());
    }

    void createsMissingFoldersAndAcceptsExistingOnes()
    {
        // "deeper" does not exist either, so createAsFolder has to make two levels. The second
        // call below finds the folder in place and must succeed as well.
        const FolderItem render = FolderItem(folder->path() + "/deeper").child("render");
        QVERIFY(!render.exists());
        QVERIFY(render.createAsFolder().ok());
        QVERIFY(render.isFolder());
        QVERIFY(render.createAsFolder().ok());
    }

    void creatingAFolderWhereAFileStandsFails()
    {
        const FolderItem item = FolderItem::dataFolder().child("file");
        writeRaw(item.path(), "x");
        const platform::Outcome outcome = item.createAsFolder();
        QVERIFY(!outcome.ok());
        QVERIFY(outcome.error.contains(item.path()));
    }

    void removesFilesAndEmptyFoldersOnly()
    {
        const FolderItem file = FolderItem::dataFolder().child("1_R.xml");
        writeRaw(file.path(), "x");
        QVERIFY(file.remove().ok());
        QVERIFY(!file.exists());
        // Removing what is already gone counts as success, so callers need not ask first whether
        // it exists.
        QVERIFY(file.remove().ok());

        const FolderItem full = FolderItem::dataFolder().child("full");
        QVERIFY(full.createAsFolder().ok());
        writeRaw(full.child("kept").path(), "x");
        // A folder that still holds something is refused and its contents stay; once "kept" is
        // removed, the same call succeeds.
        const platform::Outcome outcome = full.remove();
        QVERIFY(!outcome.ok());
        QVERIFY(full.child("kept").exists());
        QVERIFY(full.child("kept").remove().ok());
        QVERIFY(full.remove().ok());
        QVERIFY(!full.exists());
    }

    void copyReplacesTheTargetAndLeavesItWritable()
    {
        const FolderItem target = FolderItem::dataFolder().child("copy.qm");
        writeRaw(target.path(), "old");
        // Files in Qt resources are read-only, and a plain QFile::copy would hand those
        // permissions on and refuse a target that exists. Hence the old file put there first and
        // the check for write permission.
        const FolderItem resource(":/translations/zq_zz.qm");
        QVERIFY(resource.exists());
        QVERIFY(resource.copyTo(target).ok());
        QCOMPARE(contentsOf(target.path()), contentsOf(resource.path()));
        QVERIFY(QFile::permissions(target.path()) & QFileDevice::WriteOwner);
    }

    void copyOfAMissingFileFailsAndKeepsTheTarget()
    {
        const FolderItem target = FolderItem::dataFolder().child("m.js");
        writeRaw(target.path(), "old");
        // The target may not be emptied or removed before the source is known to be readable, or
        // "old" would be lost.
        const platform::Outcome outcome = FolderItem::dataFolder().child("absent").copyTo(target);
        QVERIFY(!outcome.ok());
        QVERIFY(outcome.error.contains("absent"));
        QCOMPARE(contentsOf(target.path()), QByteArray("old"));
    }

    void aShellPathComesBackAsTheSameItem_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shellForm");
        QTest::newRow("plain") << "/data/123_fr_1.json" << "/data/123_fr_1.json";
        QTest::newRow("blanks and quotes") << "/My Data/it's \"x\"" << "/My\\ Data/it\\'s\\ \\\"x\\\"";
        QTest::newRow("shell characters") << "/a$b;c&d|e(f)*?" << "/a\\$b\\;c\\&d\\|e\\(f\\)\\*\\?";
        QTest::newRow("backslash") << "/a\\b" << "/a\\\\b";
        QTest::newRow("letters beyond ASCII") << "/Données/é" << "/Données/é";
    }
    void aShellPathComesBackAsTheSameItem()
    {
        QFETCH(QString, path);
        QFETCH(QString, shellForm);
        QCOMPARE(FolderItem(path).shellPath(), shellForm);
        // The way back must undo the escaping exactly, including a doubled backslash, which stands
        // for a single one in the path.
        QCOMPARE(FolderItem::fromShellPath(shellForm).path(), path);
    }

    void aRelativeShellPathNamesNothing()
    {
        QVERIFY(FolderItem::fromShellPath("123_fr_1.json").isNull());
        QVERIFY(FolderItem::fromShellPath("").isNull());
        // Unescaped, this is ../etc/passwd, which does not start at the root and so gives a null
        // item like the other relative paths.
        QVERIFY(FolderItem::fromShellPath("..\\/etc/passwd").isNull());
    }
};
ZQ_TEST(FolderItemTest)

#include "files_test.moc"

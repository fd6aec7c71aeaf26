/*
 * Checks platform::firstInvalidUtf8, which gives the offset of the first sequence that is not
 * well-formed UTF-8, or -1 if there is none. A table covers the limits of the encoding and of
 * block-wise reading with known offsets. A second test compares the function with a plain loop
 * over wellFormedUtf8Length on random texts. The table holds for both ways, so an error they had
 * in common would still show there.
 */
#include "support/harness.h"

#include <QTest>
#include <random>

#include "platform/utf8.h"

namespace {

// The check one sequence at a time: what the fast check must agree with on every input.
qsizetype firstInvalidOneByOne(QByteArrayView bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        // A length of 0 means that no well-formed sequence starts here, so the result is the
        // offset of the sequence's first byte, not of the byte that spoils it.
        const qsizetype length = platform::wellFormedUtf8Length(bytes, at);
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

// Random text of ASCII runs, sequences of every length, some cut short, and rarely forms that are not
// allowed or any byte at all.
QByteArray randomText(std::mt19937 &random)
{
    // The pieces are one to four bytes long and include the last code point before the surrogates
    // and the highest one of all, where a wrong limit would show.
    static const QByteArray valid[] = {"a", "plain words ", " ", "\xC3\xA9", "\xD0\xB6", "\xE3\x81\x82",
                                       "\xED\x9F\xBF", "\xF0\x9F\x91\x8D", "\xF4\x8F\xBF\xBF", "\xEF\xBB\xBF"};
    // Surrogate, overlong forms, beyond U+10FFFF.
    static const QByteArray invalid[] = {"\xED\xA0\x80", "\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF",
                                         "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80"};
    const auto any = [&](const auto &pieces) -> const QByteArray & {
        // The distribution includes both ends, hence the -1. The result refers to an element of a
        // static array, so it stays valid after the call.
        return pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    };
    QByteArray text;
    const int count = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < count; ++i) {
        // Out of 100 picks, 2 give a random byte, 2 a forbidden form, 6 a run of ASCII, 10 a piece
        // that may be cut and 80 a whole piece. Bad input is kept rare so that errors also turn up
        // late in a text.
        const int pick = std::uniform_int_distribution<int>(0, 99)(random);
        if (pick < 2) {
            text += char(std::uniform_int_distribution<int>(0, 255)(random));
        } else if (pick < 4) {
            text += any(invalid);
        } else if (pick < 10) {
            // Runs of up to 40 bytes are long enough to cover whole 16-byte blocks and to shift
            // what follows to varying positions.
            text += QByteArray(std::uniform_int_distribution<int>(1, 40)(random), 'x');
        } else if (const QByteArray &piece = any(valid); pick < 20) {
            // At least one byte is kept. Cutting "\xC3\xA9" to one byte leaves a lead without its
            // continuation, while a one-byte piece always stays whole.
            text += piece.first(std::uniform_int_distribution<qsizetype>(1, piece.size())(random)); // maybe cut short
        } else {
            text += piece;
        }
    }
    return text;
}

} // namespace

class Utf8Test : public QObject {
    Q_OBJECT
private slots:
    void firstInvalidOffset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("offset");
        const QByteArray ascii15(15, 'a');
        const QByteArray ascii16(16, 'a');
        QTest::newRow("empty") << QByteArray() << qsizetype(-1);
        QTest::newRow("ascii") << QByteArray("plain text of more than sixteen bytes") << qsizetype(-1);
        QTest::newRow("every length") << QByteArray("\xC3\xA9 \xE3\x81\x82\xF0\x9F\x91\x8D.") << qsizetype(-1);
        // U+07FF, U+FFFF and U+10FFFF, the highest code points of two, three and four bytes.
        QTest::newRow("highest ends") << QByteArray("\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF") << qsizetype(-1);
        // U+0080, U+0800 and U+10000, the lowest code points that need two, three and four bytes.
        QTest::newRow("lowest ends") << QByteArray("\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80") << qsizetype(-1);
        QTest::newRow("last before surrogates") << QByteArray("\xED\x9F\xBF") << qsizetype(-1);
        QTest::newRow("stray continuation") << QByteArray("ab\x80") << qsizetype(2);
        QTest::newRow("overlong two bytes") << QByteArray("a\xC0\x80") << qsizetype(1);
        QTest::newRow("lead C1") << QByteArray("\xC1\xBF") << qsizetype(0);
        // These three bytes would spell U+07FF, which fits in two. The offset is 2 because a valid
        // two-byte sequence comes first.
        QTest::newRow("overlong three bytes") << QByteArray("\xC3\xA9\xE0\x9F\xBF") << qsizetype(2);
        QTest::newRow("overlong four bytes") << QByteArray("\xF0\x8F\xBF\xBF") << qsizetype(0);
        QTest::newRow("surrogate") << QByteArray("x\xED\xA0\x80") << qsizetype(1);
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << qsizetype(0);
        QTest::newRow("lead F5") << QByteArray("\xF5\x80\x80\x80") << qsizetype(0);
        QTest::newRow("surrogate before text") << QByteArray("\xED\xBF\xBF text") << qsizetype(0);
        QTest::newRow("overlong two bytes before text") << QByteArray("\xC1\xBF text") << qsizetype(0);
        QTest::newRow("overlong three bytes before text") << QByteArray("\xE0\x80\xAF text") << qsizetype(0);
        QTest::newRow("byte FF") << QByteArray("ok \xFF") << qsizetype(3);
        QTest::newRow("bad third byte") << QByteArray("\xE2\x82\x41") << qsizetype(0);
        // The wrong byte stands at 5, but the offset reported is 2, where its sequence begins.
        QTest::newRow("bad fourth byte") << QByteArray("\xD0\xB6\xF0\x9F\x91\x41") << qsizetype(2);
        QTest::newRow("cut short at the end") << QByteArray("\xE2\x82") << qsizetype(0);
        // Two letters of two bytes and two spaces take up offsets 0 to 5, so the unfinished
        // sequence starts at 6.
        QTest::newRow("cut after words") << QByteArray("\xD0\xB6 \xD0\xB6 \xF0\x9F\x91") << qsizetype(6);
        QTest::newRow("after a space between sequences") << QByteArray("\xD0\xB6 \x80") << qsizetype(3);
        QTest::newRow("after two spaces between sequences") << QByteArray("\xD0\xB6  \xBF") << qsizetype(4);
        // Fifteen letters put the bad byte at index 15, the last of the block; the next row moves
        // it to 16, the first of the following one.
        QTest::newRow("last of a 16-byte block") << ascii15 + "\x80" << qsizetype(15);
        QTest::newRow("first after a 16-byte block") << ascii16 + "\x80" << qsizetype(16);
        // The lead byte is at 15 and its continuations at 16 and 17, so a check that treats blocks
        // separately would wrongly reject it.
        QTest::newRow("sequence across a block") << ascii15 + "\xE3\x81\x82" + ascii16 << qsizetype(-1);
        // 16 letters and 8 more put the lone lead byte at 24, where neither a block nor an 8-byte
        // step is left to take it.
        QTest::newRow("after an 8-byte step") << ascii16 + "abcdefgh" + "\xC3" << qsizetype(24);
        QTest::newRow("NUL is ASCII") << QByteArray("a\0b", 3) << qsizetype(-1);
    }
    void firstInvalidOffset()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, offset);
        QCOMPARE(platform::firstInvalidUtf8(bytes), offset);
        QCOMPARE(firstInvalidOneByOne(bytes), offset);
    }

    void agreesWithTheOneByOneCheckOnRandomText()
    {
        // The fixed seed makes a failure repeatable. The generator is the same everywhere, but the
        // distributions are left to the standard library, so the texts may differ between
        // platforms.
        std::mt19937 random(20261217);
        int invalid = 0;
        for (int i = 0; i < 20000; ++i) {
            const QByteArray text = randomText(random);
            const qsizetype expected = firstInvalidOneByOne(text);
            invalid += expected >= 0;
            QCOMPARE(platform::firstInvalidUtf8(text), expected);
            // Every start and end inside the text, as the streamed reader checks pieces.
            if (i % 50 == 0) {
                // Done for one text in 50, since checking from each start grows with the square of
                // the length. Starting in mid-sequence also yields pieces that begin with a
                // continuation byte.
                for (qsizetype from = 0; from < text.size(); ++from) {
                    const QByteArrayView rest = QByteArrayView(text).sliced(from);
                    QCOMPARE(platform::firstInvalidUtf8(rest), firstInvalidOneByOne(rest));
                    // Each start is tried with two ends, the end of the text and half of what
                    // remains: from offset 4 of 10 bytes, these are 6 bytes and then 3. The half
                    // may cut a sequence.
                    QCOMPARE(platform::firstInvalidUtf8(rest.first(rest.size() / 2)),
                             firstInvalidOneByOne(rest.first(rest.size() / 2)));
                }
            }
        }
        // Both outcomes are well represented.
        QVERIFY(invalid > 2000 && invalid < 18000);
    }
};
ZQ_TEST(Utf8Test)

#include "utf8_test.moc"

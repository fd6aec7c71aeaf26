#include "support/harness.h"

#include <QTest>

#include "fetch/fieldlimits.h"
#include "fetchfixture.h"
#include "handmadepages.h"
#include "platform/utf8.h"
#include "records/reviewsfile.h"
#include "support/overlongtexts.h"

using testsupport::eAcute;
using testsupport::FetchFixture;
using testsupport::grinning;
using testsupport::HandmadeReview;

namespace {

constexpr int idColumn = 1;
constexpr int authorColumn = 4;
constexpr int titleColumn = 5;
constexpr int textColumn = 6;

// A review whose fields reach or pass their limits: a title whose limit falls inside a two-byte
// character, a text of a whole MiB, an author whose limit falls between two four-byte characters and
// an identifier exactly at its limit.
HandmadeReview overlongReview()
{
    HandmadeReview review;
    review.id = QByteArray(ZQ::shortFieldLimit, 'i');
    review.title = "a" + eAcute.repeated(3000);
    review.content = QByteArray(1024 * 1024, 'x');
    review.author = grinning.repeated(2000);
    return review;
}

} // namespace

// Fields far longer than the store allows, from a page of the store: each is cut at its limit, never
// inside a character, and the cut review is listed, shown and saved like any other.
class LongFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void cutsRespectCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        QTest::newRow("shorter") << "abc" << 4 << "abc";
        QTest::newRow("exactly at the limit") << "abcd" << 4 << "abcd";
        QTest::newRow("one over") << "abcde" << 4 << "abcd";
        QTest::newRow("inside a two-byte character") << QString::fromUtf8("a" + eAcute + eAcute) << 4
                                                     << QString::fromUtf8("a" + eAcute);
        QTest::newRow("inside a three-byte character") << QString::fromUtf8("ab\xE2\x82\xAC") << 4 << "ab";
        QTest::newRow("inside a surrogate pair") << QString::fromUtf8("abc" + grinning) << 6 << "abc";
        QTest::newRow("a whole surrogate pair") << QString::fromUtf8("ab" + grinning) << 6
                                                << QString::fromUtf8("ab" + grinning);
        QTest::newRow("nothing fits") << QString::fromUtf8(grinning) << 3 << "";
    }
    void cutsRespectCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, kept);
        QCOMPARE(ZQ::cutToLimit(text, limit), kept);
        const QByteArray bytes = text.toUtf8();
        QCOMPARE(QString::fromUtf8(platform::leadingUtf8(bytes, limit)), kept);
    }

    void overlongFieldsAreCutAtExtraction_data() { testsupport::addFeedFormatRows(); }
    void overlongFieldsAreCutAtExtraction()
    {
        QFETCH(bool, xml);
        FetchFixture fixture;
        QVERIFY(fixture.fetchWithHandmadePage({overlongReview()}, xml));

        const QStringList expected = {QString(ZQ::shortFieldLimit, 'i'),
                                      QString::fromUtf8("a" + eAcute.repeated(2047)),
                                      QString(ZQ::reviewTextLimit, 'x'),
                                      QString::fromUtf8(grinning.repeated(1024))};
        const auto cutFields = [](const QStringList &row) {
            return QStringList{row.at(idColumn), row.at(titleColumn), row.at(textColumn), row.at(authorColumn)};
        };
        QList<QStringList> rows = FetchFixture::reviewRowsOf("fr");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(cutFields(rows.last()), expected);

        platform::ListBox &reviews = W1::get().L(0);
        reviews.setListIndex(reviews.listCount() - 1);
        QVERIFY(W1::get().T->text().contains(expected.at(1)));
        QVERIFY(W1::get().T->text().endsWith(expected.at(2)));

        // The reviews file gives the same fields back.
        ZQ::xml_load_reviews();
        rows = FetchFixture::reviewRowsOf("fr");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(cutFields(rows.last()), expected);
        QVERIFY(fixture.program->dialogFailures.isEmpty());
    }
};
ZQ_TEST(LongFieldsTest)

#include "longfields_test.moc"

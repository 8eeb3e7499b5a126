/*
 * Tests RowStore and FilterMatcher with Qt Test. initTestCase builds two shared fixture stores
 * over the same sixteen names. In one store the text column stays interned. In the other, filler
 * rows push it past RowStore::internLimit(0). The sort, permute and filter tests run each case
 * against both stores, so the two storage forms must agree. Other tests build their own
 * short-lived stores to check round-trips, in-place overwrites, byte decoding and column
 * compaction. Filter expectations are written as indexes into kNames and mapped back from store
 * rows through the fixture row vectors, so the plain store's filler rows never appear in them.
 */
#include "data/filter_matcher.h"
#include "data/row_store.h"
#include "data/sql_syntax.h"
#include "data/turkish_text.h"

#include <QtTest>
#include <algorithm>
#include <memory>

using RowList = QList<int>;
// Lets FieldType be used as a QTest data column, as everyTypeRoundTrips_data does.
Q_DECLARE_METATYPE(FieldType)

// The row store: every type round-trips, text kept as UTF-8 (interned or in one buffer per
// column), overwritten in place, and read back as QString::fromUtf8 reads the engine's bytes;
// the filter over it, on interned and on plain columns, exact and ignoring case; the order of
// text columns; which filters narrow which.
class TestRowStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void everyTypeRoundTrips_data();
    void everyTypeRoundTrips();
    void emptyTextIsNotAnEmptyField();
    void engineBytesReadAsQStringReadsThem_data();
    void engineBytesReadAsQStringReadsThem();
    void repeatedTextsShareOneValue();
    void interningStopsPastTheLimitWithoutMixingValues();
    void textsOverwrittenInPlace_data();
    void textsOverwrittenInPlace();
    void overwritingLongTextsCompactsTheColumn();
    void permutedAndTakenColumnsKeepTheirTexts();
    void utf8ComparesAsTheDecodedTexts_data();
    void utf8ComparesAsTheDecodedTexts();
    void textSortFollowsTheTurkishAlphabet_data();
    void textSortFollowsTheTurkishAlphabet();

    void filterSelectsRows_data();
    void filterSelectsRows();
    void filterKeepsRowsThatAreNoStoreRows();
    void nonTextPrefixComparesTheShownText_data();
    void nonTextPrefixComparesTheShownText();
    void narrowing_data();
    void narrowing();

private:
    // Two stores with the same names in column 0 and the rows `m_rows` (the fixture rows):
    // one whose column is interned, one whose column holds more distinct values than
    // interning takes (filler rows the filter is never asked about).
    std::unique_ptr<RowStore> m_interned;
    std::unique_ptr<RowStore> m_plain;
    // Store rows of the kNames entries, in kNames order, so entry i is the row of kNames[i]; in
    // m_plain these rows come after all the filler rows.
    std::vector<int> m_internedRows;
    std::vector<int> m_plainRows;
};

namespace {

// Column 0 is the text field NAME of size 40 and column 1 the serial SN. FilterMatcher is given
// this same list, so field names in the filter texts resolve to the store's columns.
FieldList nameFields()
{
    return {fieldDef("NAME", FieldType::Text, 40, "Ad", 10), fieldDef("SN", FieldType::Serial, 0, "No", 10)};
}

// The fixture's names; a null entry is an empty field.
const QList<const char *> kNames = {"İSTANBUL", "istanbul", "ISTANBUL", "ıspanak", "Irmak", "ılık", "Çiçek", "cem",
                                    "", nullptr, "Öznur", "ozan", "ALİ", "ali", "Şule", "sevgi"};

// Appends one row per kNames entry and numbers its row id and SN from 1, so a tie broken by row id
// follows kNames order. A null entry leaves column 0 unset, which is the empty field; the empty
// string is stored as an empty text.
void addNames(RowStore &s, std::vector<int> &rows)
{
    for (int i = 0; i < kNames.size(); ++i) {
        const int r = s.appendRow();
        s.setRowId(r, i + 1);
        s.setInteger(r, 1, i + 1);
        if (kNames[i])
            s.setValue(r, 0, QString::fromUtf8(kNames[i]));
        rows.push_back(r);
    }
}

// Turns a row vector into the RowList type the expected rows are written in, so the two compare
// directly.
RowList toList(const std::vector<int> &rows)
{
    return RowList(rows.begin(), rows.end());
}

} // namespace

void TestRowStore::initTestCase()
{
    m_interned = std::make_unique<RowStore>();
    m_interned->reset(nameFields());
    addNames(*m_interned, m_internedRows);
    // Each fixture only proves something if its store is in the form it stands for, so both forms
    // are checked here.
    QVERIFY(m_interned->isInterned(0));

    m_plain = std::make_unique<RowStore>();
    m_plain->reset(nameFields());
    // Ten more distinct texts than internLimit(0) allows, so column 0 must leave interning before
    // the names are added.
    const int fillers = RowStore::internLimit(0) + 10;
    for (int i = 0; i < fillers; ++i)
        m_plain->setValue(m_plain->appendRow(), 0, QStringLiteral("filler %1").arg(i));
    addNames(*m_plain, m_plainRows);
    QVERIFY(!m_plain->isInterned(0));
}

// Text rows cover letters outside ASCII, a character needing a surrogate pair, an embedded U+0000,
// private use, U+FFFF and a leading U+FEFF. The explicit length 5 keeps fromUtf16 from stopping at
// the U+0000. The 127|127 row builds a 255-character text around the boundary its name gives.
void TestRowStore::everyTypeRoundTrips_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << FieldType::Text << QVariant(QStringLiteral("ALİ VELİ"));
    QTest::newRow("text, Turkish letters") << FieldType::Text << QVariant(QStringLiteral("çğıöşü ÇĞIİÖŞÜ"));
    QTest::newRow("text, beyond 16 bits") << FieldType::Text << QVariant(QStringLiteral("a😀b"));
    QTest::newRow("text, control and private use") << FieldType::Text << QVariant(QString::fromUtf16(u"a\u0000b\uE000\uFFFF", 5));
    QTest::newRow("text, leading byte-order mark") << FieldType::Text << QVariant(QString::fromUtf16(u"\uFEFFabc"));
    QTest::newRow("text, 127 and 128 bytes")
        << FieldType::Text << QVariant(QString(127, u'x') + QStringLiteral("|") + QString(127, u'y'));
    QTest::newRow("memo, long") << FieldType::Memo << QVariant(QString(200000, u'ş'));
    QTest::newRow("date") << FieldType::Date << QVariant(QDate(2017, 1, 5));
    QTest::newRow("money") << FieldType::Money << QVariant(1234.56);
    QTest::newRow("number") << FieldType::Number << QVariant(-0.25);
    QTest::newRow("boolean") << FieldType::Boolean << QVariant(true);
    QTest::newRow("integer") << FieldType::Integer << QVariant(qint64(-9223372036854775807LL));
    QTest::newRow("serial") << FieldType::Serial << QVariant(qint64(42));
}

// Uses a fresh single-column store of the given type. The untouched row must read as null through
// every accessor, and the set row must give back an equal QVariant. Text and memo columns must
// also give the same text as well-formed UTF-8. Setting an invalid QVariant then turns the row
// back to null.
void TestRowStore::everyTypeRoundTrips()
{
    QFETCH(FieldType, type);
    QFETCH(QVariant, value);
    RowStore s;
    s.reset({fieldDef("F", type, 0, "F", 10)});
    const int empty = s.appendRow();
    const int full = s.appendRow();
    s.setValue(full, 0, value);
    QVERIFY(s.isNull(empty, 0));
    QVERIFY(s.value(empty, 0).isNull());
    QVERIFY(!s.isNull(full, 0));
    QCOMPARE(s.value(full, 0), value);
    if (type == FieldType::Text || type == FieldType::Memo) {
        QCOMPARE(s.text(full, 0), value.toString());
        // utf8() must equal exactly the bytes QString::toUtf8 makes, not merely decode to the same
        // text.
        QCOMPARE(s.utf8(full, 0), QByteArrayView(value.toString().toUtf8()));
        QVERIFY(TurkishText::isWellFormedUtf8(s.utf8(full, 0)));
        QCOMPARE(s.text(empty, 0), QString());
    }
    // Back to empty.
    s.setValue(full, 0, QVariant());
    QVERIFY(s.isNull(full, 0));
    QVERIFY(s.value(full, 0).isNull());
}

// An empty text set either as a QString or as zero engine bytes is a value: not null, and a valid,
// non-null QVariant holding an empty string. Only the row never written is null, with an invalid
// QVariant.
void TestRowStore::emptyTextIsNotAnEmptyField()
{
    RowStore s;
    s.reset(nameFields());
    const int fromValue = s.appendRow();
    const int fromEngine = s.appendRow();
    const int none = s.appendRow();
    s.setValue(fromValue, 0, QStringLiteral(""));
    s.setText(fromEngine, 0, QByteArrayView("", 0));
    for (int r : {fromValue, fromEngine}) {
        QVERIFY(!s.isNull(r, 0));
        QVERIFY(s.value(r, 0).isValid());
        QVERIFY(!s.value(r, 0).isNull());
        QCOMPARE(s.value(r, 0).toString(), QString());
    }
    QVERIFY(s.isNull(none, 0));
    QVERIFY(!s.value(none, 0).isValid());
}

// Valid, cut, stray, overlong, surrogate and out-of-range sequences, plus byte-order marks in
// several positions. Whatever QString::fromUtf8 makes of each input is the expected text, so the
// store must match Qt's handling of replacement and marks.
void TestRowStore::engineBytesReadAsQStringReadsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << QByteArray("ALI");
    QTest::newRow("Turkish") << QByteArray("\xC4\xB0STANBUL");
    QTest::newRow("cut sequence") << QByteArray("a\xC3");
    QTest::newRow("stray continuation") << QByteArray("a\x80z");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF");
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80x");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("leading byte-order mark") << QByteArray("\xEF\xBB\xBF" "abc");
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "abc");
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("byte-order mark inside") << QByteArray("a\xEF\xBB\xBF");
}

void TestRowStore::engineBytesReadAsQStringReadsThem()
{
    QFETCH(QByteArray, bytes);
    // The expected text comes from Qt's own decoder rather than being written out, so the test
    // holds whatever that decoder does with malformed or marked input.
    const QString expected = QString::fromUtf8(bytes);
    RowStore s;
    s.reset(nameFields());
    // A value held that begins with a real U+FEFF must not be taken for bytes that begin with a mark.
    s.setValue(s.appendRow(), 0, QString::fromUtf16(u"\uFEFF"));
    s.setValue(s.appendRow(), 0, QString::fromUtf16(u"\uFEFFabc"));
    const int r = s.appendRow();
    s.setText(r, 0, QByteArrayView(bytes));
    QCOMPARE(s.text(r, 0), expected);
    QCOMPARE(s.value(r, 0).toString(), expected);
    // Even for malformed input the bytes kept must be well-formed UTF-8, so the store cannot keep
    // the raw bytes it was given.
    QVERIFY(TurkishText::isWellFormedUtf8(s.utf8(r, 0)));
    // The same bytes again find the same value.
    const int again = s.appendRow();
    s.setText(again, 0, QByteArrayView(bytes));
    QCOMPARE(s.text(again, 0), expected);
}

// 3000 rows cycle through six entries in which ZİRAAT and İŞ BANKASI repeat, so the column stays
// interned. Each row's distinctIndex must point at the dictionary entry whose bytes are that row's
// own text.
void TestRowStore::repeatedTextsShareOneValue()
{
    RowStore s;
    s.reset(nameFields());
    const QStringList banks = {"ZİRAAT", "İŞ BANKASI", "GARANTİ", "ZİRAAT", "", "İŞ BANKASI"};
    for (int i = 0; i < 3000; ++i)
        s.setValue(s.appendRow(), 0, banks[i % banks.size()]);
    QVERIFY(s.isInterned(0));
    QCOMPARE(s.distinctCount(0), 4);   // the empty text and three banks
    for (int i = 0; i < 3000; ++i) {
        QCOMPARE(s.text(i, 0), banks[i % banks.size()]);
        QCOMPARE(s.distinctUtf8(0, s.distinctIndex(i, 0)), QByteArrayView(banks[i % banks.size()].toUtf8()));
    }
}

// Fills the column until it stops being interned, then adds 1000 more rows, and checks that every
// row still reads its own text. Values written before the switch must survive it, and values
// written after must not be confused with them.
void TestRowStore::interningStopsPastTheLimitWithoutMixingValues()
{
    RowStore s;
    s.reset(nameFields());
    const int limit = RowStore::internLimit(0);
    // Every other row repeats a status; the others are all different.
    auto expected = [](int i) {
        // Odd rows take one of three repeating texts by i % 3: row 3 gives ÖDENDİ 0 and row 5
        // gives ÖDENDİ 2. Even rows are all distinct, with row 4 giving çek 4 ı, so the number of
        // distinct values grows by one every two rows until the limit is crossed.
        return i % 2 ? QStringLiteral("ÖDENDİ %1").arg(i % 3) : QStringLiteral("çek %1 ı").arg(i);
    };
    int rows = 0;
    // Rows before the switch are written with setText, as engine bytes, and rows after it with
    // setValue, so both write paths cross the change.
    while (s.isInterned(0)) {
        const int r = s.appendRow();
        s.setText(r, 0, QByteArrayView(expected(r).toUtf8()));
        ++rows;
    }
    // Interning stops only after more than limit distinct values, and each row adds at most one,
    // so more than limit rows must have been written.
    QVERIFY(rows > limit);
    for (int i = 0; i < 1000; ++i) {
        const int r = s.appendRow();
        s.setValue(r, 0, expected(r));
        ++rows;
    }
    QCOMPARE(s.rowCount(), rows);
    for (int r = 0; r < rows; ++r) {
        // Reports the first row whose text differs, together with the text it read.
        if (s.text(r, 0) != expected(r))
            QFAIL(qPrintable(QStringLiteral("row %1: %2").arg(r).arg(s.text(r, 0))));
    }
    // A store planned for many rows interns more distinct values.
    QVERIFY(RowStore::internLimit(RowStore::kInternRowsPerValue * (limit + 100)) > limit);
}

void TestRowStore::textsOverwrittenInPlace_data()
{
    QTest::addColumn<bool>("interned");
    QTest::newRow("interned column") << true;
    QTest::newRow("plain column") << false;
}

// With 10 fillers the column stays interned; with internLimit(0) + 1 distinct fillers it is plain.
// Rows a and b share ALİ, then a is rewritten to a different text, a 500-character text, an empty
// text, null and a filler's text. Row b and every filler must keep their text throughout, and the
// first overwrite must change revision().
void TestRowStore::textsOverwrittenInPlace()
{
    QFETCH(bool, interned);
    RowStore s;
    s.reset(nameFields());
    const int fillers = interned ? 10 : RowStore::internLimit(0) + 1;
    for (int i = 0; i < fillers; ++i)
        s.setValue(s.appendRow(), 0, QStringLiteral("dolgu %1").arg(i));
    QCOMPARE(s.isInterned(0), interned);
    const int a = s.appendRow();
    const int b = s.appendRow();
    s.setValue(a, 0, QStringLiteral("ALİ"));
    s.setValue(b, 0, QStringLiteral("ALİ"));
    const quint64 before = s.revision();
    s.setValue(a, 0, QStringLiteral("VELİ"));
    QVERIFY(s.revision() != before);
    QCOMPARE(s.text(a, 0), QStringLiteral("VELİ"));
    QCOMPARE(s.text(b, 0), QStringLiteral("ALİ"));
    s.setValue(a, 0, QString(500, u'ğ'));
    QCOMPARE(s.text(a, 0), QString(500, u'ğ'));
    s.setValue(a, 0, QStringLiteral(""));
    QVERIFY(!s.isNull(a, 0));
    QCOMPARE(s.text(a, 0), QString());
    s.setValue(a, 0, QVariant());
    QVERIFY(s.isNull(a, 0));
    // Row 3 already holds this text; the final loop checks that giving it to row a left row 3
    // unchanged.
    s.setValue(a, 0, QStringLiteral("dolgu 3"));
    QCOMPARE(s.text(a, 0), QStringLiteral("dolgu 3"));
    QCOMPARE(s.text(b, 0), QStringLiteral("ALİ"));
    // A row appended after the overwrites, as an in-place insert does.
    const int c = s.appendRow();
    s.setValue(c, 0, QStringLiteral("yeni"));
    QCOMPARE(s.text(c, 0), QStringLiteral("yeni"));
    for (int i = 0; i < fillers; ++i)
        QCOMPARE(s.text(i, 0), QStringLiteral("dolgu %1").arg(i));
}

// A memo column is made plain by internLimit(0) + 1 distinct short fillers. Rows 0 to 2 are then
// overwritten 2000 times with 10,000-character texts. The last three writes, i = 1997, 1998 and
// 1999, land on rows 2, 0 and 1, which the checks below read back.
void TestRowStore::overwritingLongTextsCompactsTheColumn()
{
    RowStore s;
    s.reset({fieldDef("MEMO", FieldType::Memo, 0, "Not", 10)});
    const int fillers = RowStore::internLimit(0) + 1;
    for (int i = 0; i < fillers; ++i)
        s.setValue(s.appendRow(), 0, QString::number(i));
    QVERIFY(!s.isInterned(0));
    const qint64 start = s.textBytes(0);
    // 2,000 overwrites of 10,000 bytes each: 20 MB written, at most one copy kept per row.
    for (int i = 0; i < 2000; ++i)
        s.setValue(i % 3, 0, QString(10000, QChar(u'a' + i % 26)));
    // The bound is 4 MiB over the starting size. That is far below the roughly 20 MB written, so
    // replaced bytes must be reclaimed, yet it leaves room for three live 10,000-byte texts.
    QVERIFY2(s.textBytes(0) < start + 4 * 1024 * 1024, qPrintable(QString::number(s.textBytes(0))));
    QCOMPARE(s.text(1998 % 3, 0), QString(10000, QChar(u'a' + 1998 % 26)));
    QCOMPARE(s.text(1997 % 3, 0), QString(10000, QChar(u'a' + 1997 % 26)));
    QCOMPARE(s.text(1999 % 3, 0), QString(10000, QChar(u'a' + 1999 % 26)));
    // Rows 0 to 2 were the ones overwritten; from row 3 on, the filler texts must survive whatever
    // compaction took place.
    for (int i = 3; i < fillers; ++i) {
        if (s.text(i, 0) != QString::number(i))
            QFAIL(qPrintable(QStringLiteral("row %1").arg(i)));
    }
}

// For both fixture stores, permuted(reversed) must give a store whose row i is the source's row
// reversed[i], with its null state, value and row id. takeColumns then maps source column 0 into
// two columns: a 3-character text column and a memo.
void TestRowStore::permutedAndTakenColumnsKeepTheirTexts()
{
    for (RowStore *source : {m_interned.get(), m_plain.get()}) {
        const std::vector<int> &rows = source == m_interned.get() ? m_internedRows : m_plainRows;
        std::vector<int> reversed(rows.rbegin(), rows.rend());
        const RowStore p = source->permuted(reversed);
        QCOMPARE(p.rowCount(), int(rows.size()));
        for (int i = 0; i < p.rowCount(); ++i) {
            QCOMPARE(p.isNull(i, 0), source->isNull(reversed[i], 0));
            QCOMPARE(p.value(i, 0), source->value(reversed[i], 0));
            QCOMPARE(p.rowId(i), source->rowId(reversed[i]));
        }
        // Into a shorter text field the values are cut; into a memo they move whole.
        RowStore copy = source->permuted(rows);
        RowStore taken = copy.takeColumns({fieldDef("SHORT", FieldType::Text, 3, "K", 3), fieldDef("LONG", FieldType::Memo, 0, "U", 3)},
                                          {0, 0});
        for (int i = 0; i < int(rows.size()); ++i) {
            const QVariant v = source->value(rows[i], 0);
            const QString text = v.toString();
            QCOMPARE(taken.value(i, 1), v);
            QCOMPARE(taken.value(i, 0).toString(), text.left(3));
            // A null source and the empty text both give an empty string, so both become null in
            // the short text column, while the memo column keeps the empty text as a value.
            QCOMPARE(taken.isNull(i, 0), text.isEmpty());
        }
    }
}

// These pairs are where byte order and letter order can differ: a shared first byte, Turkish
// letters beside their ASCII neighbours, and a character beyond U+FFFF against U+FFFF, whose
// UTF-16 code units sort the other way. Private use characters and the empty text are also
// covered.
void TestRowStore::utf8ComparesAsTheDecodedTexts_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("equal") << "ALİ 12" << "ALİ 12";
    QTest::newRow("common beginning, digits") << "ALİ 123" << "ALİ 45";
    QTest::newRow("one begins the other") << "ağ" << "ağa";
    QTest::newRow("same first byte, Ğ and ğ") << "aĞb" << "ağa";
    QTest::newRow("ş and s") << "şa" << "sz";
    QTest::newRow("I and İ") << "Iz" << "İa";
    QTest::newRow("ı and i") << "ıa" << "ia";
    QTest::newRow("case only") << "istanbul" << "İSTANBUL";
    QTest::newRow("beyond 16 bits, last byte differs") << "x😀a" << "x😁a";
    QTest::newRow("surrogates before U+FFFF") << QString::fromUtf16(u"\uFFFF") << "😀";
    QTest::newRow("private use after letters") << QString::fromUtf16(u"a\uE001") << "az";
    QTest::newRow("private use pair") << QString::fromUtf16(u"\uE002") << QString::fromUtf16(u"\uE003");
    QTest::newRow("empty") << "" << "a";
}

// Only signs are compared. compareUtf8 must agree with TurkishText::compare in both argument
// orders and with a QString on its right. With Case::Folded it must match compare on fold()ed
// texts, and equalsUtf8 and startsWithUtf8 must agree with their QString counterparts.
void TestRowStore::utf8ComparesAsTheDecodedTexts()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    const int expected = sign(TurkishText::compare(a, b));
    QCOMPARE(sign(TurkishText::compareUtf8(ua, ub)), expected);
    QCOMPARE(sign(TurkishText::compareUtf8(ub, ua)), -expected);
    QCOMPARE(sign(TurkishText::compareUtf8(ua, b, TurkishText::Case::Exact)), expected);
    const QString fb = TurkishText::fold(b);
    QCOMPARE(sign(TurkishText::compareUtf8(ua, fb, TurkishText::Case::Folded)), sign(TurkishText::compare(TurkishText::fold(a), fb)));
    QCOMPARE(TurkishText::equalsUtf8(ua, fb, TurkishText::Case::Folded), TurkishText::fold(a) == fb);
    QCOMPARE(TurkishText::startsWithUtf8(ua, fb.left(2), TurkishText::Case::Folded), TurkishText::startsWithFolded(a, b.left(2)));
}

void TestRowStore::textSortFollowsTheTurkishAlphabet_data()
{
    QTest::addColumn<bool>("interned");
    QTest::addColumn<bool>("descending");
    QTest::newRow("interned") << true << false;
    QTest::newRow("interned, descending") << true << true;
    QTest::newRow("plain") << false << false;
    QTest::newRow("plain, descending") << false << true;
}

// The expected order is built separately with std::stable_sort: null fields, then
// TurkishText::compare, then row id. Because descending only inverts the comparison result, null
// fields come last in that case. sorted() must reproduce this order from both row orders.
void TestRowStore::textSortFollowsTheTurkishAlphabet()
{
    QFETCH(bool, interned);
    QFETCH(bool, descending);
    const RowStore &s = interned ? *m_interned : *m_plain;
    const std::vector<int> &rows = interned ? m_internedRows : m_plainRows;
    // The order TurkishText::compare gives, empty fields first, ties by row id.
    std::vector<int> expected = rows;
    std::stable_sort(expected.begin(), expected.end(), [&s, descending](int a, int b) {
        const bool na = s.isNull(a, 0), nb = s.isNull(b, 0);
        // Two null fields give 0, so they fall through to the row-id tie-break like equal texts
        // do.
        int cmp = na || nb ? (na == nb ? 0 : (na ? -1 : 1)) : TurkishText::compare(s.text(a, 0), s.text(b, 0));
        if (cmp != 0)
            return descending ? cmp > 0 : cmp < 0;
        return s.rowId(a) < s.rowId(b);
    });
    const std::vector<int> sorted = s.sorted(rows, 0, descending);
    QCOMPARE(toList(sorted), toList(expected));
    QStringList names;
    for (int r : sorted)
        names << (s.isNull(r, 0) ? QStringLiteral("<boş>") : s.text(r, 0));
    if (!descending)
        QCOMPARE(names, QStringList({"<boş>", "", "ALİ", "ali", "cem", "Çiçek", "ılık", "Irmak", "ıspanak", "ISTANBUL",
                                     "istanbul", "İSTANBUL", "ozan", "Öznur", "sevgi", "Şule"}));
    // The same rows in another order come out the same.
    std::vector<int> shuffled(rows.rbegin(), rows.rend());
    QCOMPARE(toList(s.sorted(shuffled, 0, descending)), toList(sorted));
}

// With case ignored, the four letters I, ı, İ and i all match one another, as 'ı*' selecting rows
// 0 to 5 shows, while ç and c stay different letters. With case exact, all of them are kept apart.
void TestRowStore::filterSelectsRows_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<RowList>("rows");
    // Rows: 0 İSTANBUL, 1 istanbul, 2 ISTANBUL, 3 ıspanak, 4 Irmak, 5 ılık, 6 Çiçek, 7 cem,
    // 8 '' (empty text), 9 empty field, 10 Öznur, 11 ozan, 12 ALİ, 13 ali, 14 Şule, 15 sevgi.
    QTest::newRow("prefix, any case, I/İ/ı/i") << "NAME = 'ist*'" << true << RowList{0, 1, 2};
    QTest::newRow("prefix, exact") << "NAME = 'ist*'" << false << RowList{1};
    QTest::newRow("prefix IS, any case") << "NAME = 'IS*'" << true << RowList{0, 1, 2, 3};
    QTest::newRow("prefix IS, exact") << "NAME = 'IS*'" << false << RowList{2};
    QTest::newRow("dotless ı, any case") << "NAME = 'ı*'" << true << RowList{0, 1, 2, 3, 4, 5};
    QTest::newRow("dotless ı, exact") << "NAME = 'ı*'" << false << RowList{3, 5};
    QTest::newRow("dotted İ, exact") << "NAME = 'İ*'" << false << RowList{0};
    QTest::newRow("ç is not c") << "NAME = 'c*'" << true << RowList{7};
    QTest::newRow("Ç, any case") << "NAME = 'ç*'" << true << RowList{6};
    QTest::newRow("Ç, exact") << "NAME = 'ç*'" << false << RowList{};
    QTest::newRow("longer than every value") << "NAME = 'istanbullu*'" << true << RowList{};
    QTest::newRow("empty prefix, any case") << "NAME = '*'" << true
                                            << RowList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // With case exact, the empty prefix keeps the empty text (row 8) but not the null field (row
    // 9); with case ignored it keeps both.
    QTest::newRow("empty prefix, exact: not the empty field") << "NAME = '*'" << false
                                                              << RowList{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
    QTest::newRow("not a prefix, exact") << "NAME <> '*'" << false << RowList{9};
    QTest::newRow("not a prefix, any case") << "NAME <> 'öz*'" << true << RowList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};
    QTest::newRow("equal, any case") << "NAME = 'ali'" << true << RowList{12, 13};
    QTest::newRow("equal, exact") << "NAME = 'ali'" << false << RowList{13};
    QTest::newRow("equal, I/İ/ı/i") << "NAME = 'ılık'" << true << RowList{5};
    // = '' selects both the empty text and the null field.
    QTest::newRow("equal empty") << "NAME = ''" << false << RowList{8, 9};
    QTest::newRow("not equal, any case") << "NAME <> 'istanbul'" << true << RowList{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QTest::newRow("less, exact: I before İ") << "NAME < 'İ'" << false << RowList{2, 3, 4, 5, 6, 7, 8, 9, 12, 13};
    QTest::newRow("less, any case") << "NAME < 'İ'" << true << RowList{6, 7, 8, 9, 12, 13};
    QTest::newRow("greater, Ö after O") << "NAME > 'ozan'" << true << RowList{10, 14, 15};
    QTest::newRow("at least, exact") << "NAME >= 'ali'" << false << RowList{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 13, 14, 15};
    QTest::newRow("at most, any case") << "NAME <= 'ali'" << true << RowList{8, 9, 12, 13};
    QTest::newRow("a prefix compared with <") << "NAME < 'c*'" << false << RowList{8, 9, 12, 13};
    QTest::newRow("and") << "(NAME = 'ı*') AND (NAME <> 'ılık')" << true << RowList{0, 1, 2, 3, 4};
    QTest::newRow("and, exact") << "(NAME = 'ı*') AND (NAME <> 'ılık')" << false << RowList{3};
    // SN = 8 picks row 7 (cem), since each SN is its kNames index plus one. Ignoring case, the
    // prefixes add Çiçek and Şule; exact, they match nothing.
    QTest::newRow("or") << "(NAME = 'ç*') OR (NAME = 'ş*') OR (SN = 8)" << true << RowList{6, 7, 14};
    QTest::newRow("or, exact") << "(NAME = 'ç*') OR (NAME = 'ş*') OR (SN = 8)" << false << RowList{7};
}

// Each filter runs on both fixture stores in two ways: select() over the whole fixture, and
// matches() row by row. Both must give the expected kNames indexes.
void TestRowStore::filterSelectsRows()
{
    QFETCH(QString, filter);
    QFETCH(bool, caseInsensitive);
    QFETCH(RowList, rows);
    const FilterMatcher matcher(Sql::parseFilter(filter), nameFields(), caseInsensitive);
    for (bool interned : {true, false}) {
        const RowStore &s = interned ? *m_interned : *m_plain;
        const std::vector<int> &fixture = interned ? m_internedRows : m_plainRows;
        RowList selected, oneByOne;
        for (int r : matcher.select(s, fixture))
            selected << int(std::find(fixture.begin(), fixture.end(), r) - fixture.begin());
        for (int i = 0; i < int(fixture.size()); ++i) {
            if (matcher.matches(s, fixture[i]))
                oneByOne << i;
        }
        QCOMPARE(selected, rows);
        QCOMPARE(oneByOne, rows);
    }
}

// A candidate of -1 is not a store row, and select must keep it in its place in the output. The
// real rows are filtered as usual: İSTANBUL is dropped, ALİ and ali are kept.
void TestRowStore::filterKeepsRowsThatAreNoStoreRows()
{
    const FilterMatcher matcher(Sql::parseFilter("NAME = 'ali*'"), nameFields(), true);
    const std::vector<int> candidates = {m_internedRows[0], -1, m_internedRows[12], m_internedRows[13]};
    QCOMPARE(toList(matcher.select(*m_interned, candidates)), RowList({-1, m_internedRows[12], m_internedRows[13]}));
}

// A prefix on a date or an integer matches the text it is shown as: dd.mm.yyyy with a four-digit
// year, and the integer with its sign. So '2016*' matches nothing, '17*' picks 170 but not -17,
// and '-1*' picks only -17.
void TestRowStore::nonTextPrefixComparesTheShownText_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<RowList>("rows");
    // Rows: 0 05.01.2017 / 7, 1 15.11.2016 / 170, 2 empty / -17, 3 01.01.0999 / empty.
    QTest::newRow("day") << "DUE = '05*'" << RowList{0};
    QTest::newRow("day and month") << "DUE = '15.11*'" << RowList{1};
    QTest::newRow("year is not the start") << "DUE = '2016*'" << RowList{};
    QTest::newRow("not the day") << "DUE <> '05*'" << RowList{1, 2, 3};
    // = '*' keeps every filled date and drops the empty one.
    QTest::newRow("empty prefix: every filled date") << "DUE = '*'" << RowList{0, 1, 3};
    QTest::newRow("empty date") << "DUE = ''" << RowList{2};
    QTest::newRow("year below 1000") << "DUE = '01.01.0999*'" << RowList{3};
    QTest::newRow("integer prefix") << "SN = '17*'" << RowList{1};
    QTest::newRow("negative integer prefix") << "SN = '-1*'" << RowList{2};
    QTest::newRow("integer digit") << "SN = '7*'" << RowList{0};
    QTest::newRow("empty integer") << "SN = ''" << RowList{3};
}

// Builds a fresh store with a date column DUE and an integer column SN; row 2 has no date and row
// 3 no number. Each filter must give the same rows with case exact and with case ignored.
void TestRowStore::nonTextPrefixComparesTheShownText()
{
    QFETCH(QString, filter);
    QFETCH(RowList, rows);
    const FieldList fields = {fieldDef("DUE", FieldType::Date, 0, "Vade", 10), fieldDef("SN", FieldType::Integer, 0, "No", 10)};
    RowStore s;
    s.reset(fields);
    const QList<QDate> dates = {QDate(2017, 1, 5), QDate(2016, 11, 15), QDate(), QDate(999, 1, 1)};
    const QList<QVariant> numbers = {qint64(7), qint64(170), qint64(-17), QVariant()};
    std::vector<int> all;
    for (int i = 0; i < dates.size(); ++i) {
        const int r = s.appendRow();
        // An invalid QDate is not written, which leaves the field null; row 3's number is set to
        // QVariant(), which also leaves it null.
        if (dates[i].isValid())
            s.setValue(r, 0, dates[i]);
        s.setValue(r, 1, numbers[i]);
        all.push_back(r);
    }
    for (bool caseInsensitive : {false, true}) {
        const FilterMatcher matcher(Sql::parseFilter(filter), fields, caseInsensitive);
        QCOMPARE(toList(matcher.select(s, all)), rows);
    }
}

// True when the narrower filter only types a text prefix further under =, repeats the same filter,
// or makes that change inside an otherwise unchanged and/or. False for a shortened or changed
// prefix, another field, a prefix under <>, a switch to whole-value equality or <, any change to
// the date part, and and turned into or.
void TestRowStore::narrowing_data()
{
    QTest::addColumn<QString>("wider");
    QTest::addColumn<QString>("narrower");
    QTest::addColumn<bool>("narrows");
    QTest::newRow("prefix typed on") << "(NAME = 'a*')" << "(NAME = 'al*')" << true;
    QTest::newRow("same filter") << "(NAME = 'al*')" << "(NAME = 'al*')" << true;
    QTest::newRow("prefix typed on, folded") << "(NAME = 'I*')" << "(NAME = 'ıs*')" << true;
    QTest::newRow("prefix shortened") << "(NAME = 'al*')" << "(NAME = 'a*')" << false;
    QTest::newRow("prefix changed") << "(NAME = 'al*')" << "(NAME = 've*')" << false;
    QTest::newRow("other field") << "(NAME = 'a*')" << "(SN = 'a*')" << false;
    QTest::newRow("longer prefix with <> widens") << "(NAME <> 'a*')" << "(NAME <> 'al*')" << false;
    QTest::newRow("prefix to whole value") << "(NAME = 'al*')" << "(NAME = 'ali')" << false;
    QTest::newRow("longer literal with <") << "(NAME < 'a')" << "(NAME < 'al')" << false;
    QTest::newRow("with the same date part")
        << "(NAME = 'a*') and ((DUE >= '01.03.2016') AND (DUE <= '31.03.2016'))"
        << "(NAME = 'al*') and ((DUE >= '01.03.2016') AND (DUE <= '31.03.2016'))" << true;
    QTest::newRow("date part changed")
        << "(NAME = 'a*') and (DUE > '01.03.2016')" << "(NAME = 'al*') and (DUE > '02.03.2016')" << false;
    QTest::newRow("date part added") << "(NAME = 'a*')" << "(NAME = 'al*') and (DUE > '01.03.2016')" << false;
    QTest::newRow("and became or") << "(NAME = 'a*') and (SN = 1)" << "(NAME = 'al*') or (SN = 1)" << false;
    QTest::newRow("in an or") << "(NAME = 'a*') or (SN = 1)" << "(NAME = 'al*') or (SN = 1)" << true;
    // Typing on a date prefix does not count as narrowing, although every date beginning 05 also
    // begins 0.
    QTest::newRow("date prefix typed on") << "(DUE = '0*')" << "(DUE = '05*')" << false;
}

// Both matchers ignore case, and narrows is asked of the narrower one about the wider one. A third
// matcher is built from the wider text with case exact; neither it nor the other two may narrow
// across the case setting, even when the filter text is the same.
void TestRowStore::narrowing()
{
    QFETCH(QString, wider);
    QFETCH(QString, narrower);
    QFETCH(bool, narrows);
    const FieldList fields = {fieldDef("NAME", FieldType::Text, 40, "Ad", 10), fieldDef("SN", FieldType::Serial, 0, "No", 10),
                              fieldDef("DUE", FieldType::Date, 0, "Vade", 10)};
    const FilterMatcher wide(Sql::parseFilter(wider), fields, true);
    const FilterMatcher narrow(Sql::parseFilter(narrower), fields, true);
    QCOMPARE(narrow.narrows(wide), narrows);
    // A filter that ignores case never narrows an exact one, nor the other way round.
    const FilterMatcher exact(Sql::parseFilter(wider), fields, false);
    QVERIFY(!narrow.narrows(exact));
    QVERIFY(!exact.narrows(wide));
}

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication.
QTEST_GUILESS_MAIN(TestRowStore)
#include "tst_row_store.moc"

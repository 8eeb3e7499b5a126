#include "data/turkish_text.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Upper-case letters of the alphabet in order; Q, W and X sit where the Latin alphabet has them.
constexpr char16_t kAlphabet[] = u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";
constexpr int kAlphabetSize = int(sizeof(kAlphabet) / sizeof(kAlphabet[0])) - 1;

// Sort-key code of a letter: a private-use code point above every ordinary character, so that
// spaces, digits and punctuation come before letters as they do in a plain ordering.
constexpr char16_t kLetterBase = 0xE000;

int letterRank(char16_t upper)
{
    for (int i = 0; i < kAlphabetSize; ++i) {
        if (kAlphabet[i] == upper)
            return i;
    }
    return -1;
}

// Turkish upper-case of one character: i -> İ and ı -> I, the rest as Unicode says.
char16_t turkishUpper(char16_t c)
{
    if (c == u'i')
        return u'İ';
    if (c == u'ı')
        return u'I';
    return QChar(c).toUpper().unicode();
}

using UnitTable = std::array<char16_t, 0x10000>;

// The folded form and the sort-key code of every 16-bit code unit, built once: comparisons then
// cost one look-up per character.
struct Tables
{
    UnitTable folded;
    UnitTable key;
};

const Tables &tables()
{
    static const std::unique_ptr<const Tables> built = [] {
        auto t = std::make_unique<Tables>();
        for (int c = 0; c < 0x10000; ++c) {
            const char16_t u = char16_t(c);
            char16_t f;
            if (c < 0x80)
                f = (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : u;
            else if (u == u'İ' || u == u'ı')
                f = u'i';
            else
                f = QChar(u).toLower().unicode();
            t->folded[c] = f;

            const int rank = QChar::isSurrogate(char32_t(c)) ? -1 : letterRank(turkishUpper(u));
            if (rank >= 0)
                t->key[c] = char16_t(kLetterBase + rank);
            else if (u >= kLetterBase)
                t->key[c] = char16_t(kLetterBase + kAlphabetSize + (u - kLetterBase) / 2);
            else
                t->key[c] = u;
        }
        return std::unique_ptr<const Tables>(std::move(t));
    }();
    return *built;
}

// ---- sources of UTF-16 code units ---------------------------------------------------------------

struct Utf16Units
{
    const char16_t *p;
    const char16_t *end;

    explicit Utf16Units(QStringView s) : p(s.utf16()), end(s.utf16() + s.size()) {}
    bool atEnd() const { return p == end; }
    char16_t next() { return *p++; }
};

// Well-formed UTF-8 read as the UTF-16 code units QString::fromUtf8 would give: a character
// beyond the first 65,536 comes out as its two surrogates.
struct Utf8Units
{
    const unsigned char *p;
    const unsigned char *end;
    char16_t low = 0;

    explicit Utf8Units(QByteArrayView s)
        : p(reinterpret_cast<const unsigned char *>(s.data())),
          end(reinterpret_cast<const unsigned char *>(s.data()) + s.size())
    {
    }
    bool atEnd() const { return low == 0 && p == end; }
    char16_t next()
    {
        if (low != 0) {
            const char16_t c = low;
            low = 0;
            return c;
        }
        const unsigned b = *p++;
        if (b < 0x80)
            return char16_t(b);
        if (b < 0xE0) {
            const unsigned c = ((b & 0x1F) << 6) | (p[0] & 0x3F);
            p += 1;
            return char16_t(c);
        }
        if (b < 0xF0) {
            const unsigned c = ((b & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F);
            p += 2;
            return char16_t(c);
        }
        const unsigned c = ((b & 0x07) << 18) | ((p[0] & 0x3F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        p += 3;
        const unsigned v = c - 0x10000;
        low = char16_t(0xDC00 + (v & 0x3FF));
        return char16_t(0xD800 + (v >> 10));
    }
};

// The code units of another source, folded.
template <typename Source>
struct FoldedUnits
{
    Source source;
    const UnitTable &folded;

    bool atEnd() const { return source.atEnd(); }
    char16_t next() { return folded[source.next()]; }
};

// The order of compare(): the first place where the sort keys differ decides, a text that is
// a beginning of the other comes first, and texts with equal keys are ordered by their first
// differing code unit.
template <typename A, typename B>
int compareUnits(A a, B b)
{
    const UnitTable &key = tables().key;
    int raw = 0;
    for (;;) {
        const bool endA = a.atEnd();
        const bool endB = b.atEnd();
        if (endA || endB)
            return endA == endB ? raw : (endA ? -1 : 1);
        const char16_t ca = a.next();
        const char16_t cb = b.next();
        if (ca == cb)
            continue;
        const char16_t ka = key[ca];
        const char16_t kb = key[cb];
        if (ka != kb)
            return ka < kb ? -1 : 1;
        if (raw == 0)
            raw = ca < cb ? -1 : 1;
    }
}

template <typename A, typename B>
bool equalUnits(A a, B b)
{
    while (!a.atEnd() && !b.atEnd()) {
        if (a.next() != b.next())
            return false;
    }
    return a.atEnd() && b.atEnd();
}

template <typename A, typename B>
bool startsWithUnits(A text, B prefix)
{
    while (!prefix.atEnd()) {
        if (text.atEnd() || text.next() != prefix.next())
            return false;
    }
    return true;
}

// Runs `f` with the text's code units, folded or not.
template <typename F>
auto withUnits(QByteArrayView text, TurkishText::Case mode, F &&f)
{
    if (mode == TurkishText::Case::Folded)
        return f(FoldedUnits<Utf8Units>{Utf8Units(text), tables().folded});
    return f(Utf8Units(text));
}

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

namespace TurkishText {

QString fold(const QString &text)
{
    const UnitTable &folded = tables().folded;
    QString out(text.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const char16_t *src = QStringView(text).utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        dst[i] = folded[src[i]];
    return out;
}

bool equalsFolded(const QString &a, const QString &b)
{
    const UnitTable &folded = tables().folded;
    return a.size() == b.size()
           && equalUnits(FoldedUnits<Utf16Units>{Utf16Units(a), folded}, FoldedUnits<Utf16Units>{Utf16Units(b), folded});
}

bool startsWithFolded(const QString &text, const QString &prefix)
{
    const UnitTable &folded = tables().folded;
    return startsWithUnits(FoldedUnits<Utf16Units>{Utf16Units(text), folded},
                           FoldedUnits<Utf16Units>{Utf16Units(prefix), folded});
}

int compare(QStringView a, QStringView b)
{
    return compareUnits(Utf16Units(a), Utf16Units(b));
}

bool isWellFormedUtf8(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char low = 0x80, high = 0xBF;   // bounds of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                low = 0xA0;        // no overlong form
            else if (b == 0xED)
                high = 0x9F;       // no surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;       // nothing beyond U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i) {
            if (!isContinuation(p[i]))
                return false;
        }
        p += more + 1;
    }
    return true;
}

int compareUtf8(QByteArrayView a, QByteArrayView b)
{
    // Equal bytes are equal characters, which decide nothing: start at the character where the
    // bytes first differ (texts in a column often share their beginning).
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype same = std::mismatch(a.data(), a.data() + shorter, b.data()).first - a.data();
    if (same == a.size() && same == b.size())
        return 0;
    while (same > 0 && same < shorter && isContinuation(quint8(a[same])))
        --same;
    return compareUnits(Utf8Units(a.sliced(same)), Utf8Units(b.sliced(same)));
}

int compareUtf8(QByteArrayView text, QStringView other, Case mode)
{
    return withUnits(text, mode, [other](auto units) { return compareUnits(units, Utf16Units(other)); });
}

bool equalsUtf8(QByteArrayView text, QStringView other, Case mode)
{
    return withUnits(text, mode, [other](auto units) { return equalUnits(units, Utf16Units(other)); });
}

bool startsWithUtf8(QByteArrayView text, QStringView prefix, Case mode)
{
    return withUnits(text, mode, [prefix](auto units) { return startsWithUnits(units, Utf16Units(prefix)); });
}

} // namespace TurkishText

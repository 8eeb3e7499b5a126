#include "data/turkish_text.h"

#include <array>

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

// Table of the 16-bit code units: the rank of each letter, or -1.
const std::array<qint8, 0x10000> &rankTable()
{
    static const std::array<qint8, 0x10000> table = [] {
        std::array<qint8, 0x10000> t{};
        for (int c = 0; c < 0x10000; ++c)
            t[c] = -1;
        for (int c = 0; c < 0x10000; ++c) {
            if (QChar::isSurrogate(char32_t(c)))
                continue;
            const char16_t u = turkishUpper(char16_t(c));
            t[c] = qint8(letterRank(u));
        }
        return t;
    }();
    return table;
}

} // namespace

namespace TurkishText {

QString fold(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    const QChar *src = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i].unicode();
        char16_t f;
        if (c < 0x80) {
            f = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
            if (f == u'i')
                f = u'i';
        } else if (c == u'İ' || c == u'ı') {
            f = u'i';
        } else {
            f = QChar(c).toLower().unicode();
        }
        dst[i] = QChar(f);
    }
    return out;
}

bool equalsFolded(const QString &a, const QString &b)
{
    return a.size() == b.size() && fold(a) == fold(b);
}

bool startsWithFolded(const QString &text, const QString &prefix)
{
    if (prefix.size() > text.size())
        return false;
    return fold(text.left(prefix.size())) == fold(prefix);
}

QString sortKey(const QString &text)
{
    const auto &ranks = rankTable();
    QString key(text.size(), Qt::Uninitialized);
    QChar *dst = key.data();
    const QChar *src = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i].unicode();
        const int rank = ranks[c];
        if (rank >= 0)
            dst[i] = QChar(char16_t(kLetterBase + rank));
        else if (c >= kLetterBase)
            dst[i] = QChar(char16_t(kLetterBase + kAlphabetSize + (c - kLetterBase) / 2));
        else
            dst[i] = src[i];
    }
    return key;
}

int compare(const QString &a, const QString &b)
{
    const int primary = QString::compare(sortKey(a), sortKey(b), Qt::CaseSensitive);
    if (primary != 0)
        return primary;
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace TurkishText

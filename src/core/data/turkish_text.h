#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Turkish-aware text helpers shared by the datasets, the filters and the look-up lists.
//
// Folding maps every letter to one form so that case-insensitive comparisons treat I, İ, ı and i
// as the same letter (and Ç/ç, Ğ/ğ, Ö/ö, Ş/ş, Ü/ü as pairs): "istanbul" finds "İSTANBUL" and
// "ISTANBUL". Ordering follows the Turkish alphabet: A B C Ç D E F G Ğ H I İ J K L M N O Ö P Q R
// S Ş T U Ü V W X Y Z, letters of either case side by side.
//
// Folding and ordering work one UTF-16 code unit at a time, so the functions below compare
// character by character as far as they need to, without building folded copies or keys.
namespace TurkishText {

// The folded (lower-case, dotless/dotted i merged) form of a text.
QString fold(const QString &text);

// True when the texts are equal ignoring case and the I/İ/ı/i distinction.
bool equalsFolded(const QString &a, const QString &b);

// True when `text` begins with `prefix` ignoring case (Turkish-aware).
bool startsWithFolded(const QString &text, const QString &prefix);

// Three-way comparison in Turkish alphabetical order: the letters' places in the alphabet first
// (either case of a letter in the same place), then the raw texts so that values differing only in case still have a
// fixed order. Returns <0, 0 or >0; 0 only for identical texts.
int compare(QStringView a, QStringView b);
inline int compare(const QString &a, const QString &b) { return compare(QStringView(a), QStringView(b)); }

// ---- UTF-8 texts, read in place ----------------------------------------------------------------
// The functions below read well-formed UTF-8 (see isWellFormedUtf8; a row store keeps its texts
// so) character by character and give the results the QString functions above give for the
// decoded texts. A byte-order mark is a character like any other here.

// True when the bytes are UTF-8 without an invalid or overlong sequence, an encoded surrogate
// or a character beyond U+10FFFF.
bool isWellFormedUtf8(QByteArrayView utf8);

// compare() of the two decoded texts.
int compareUtf8(QByteArrayView a, QByteArrayView b);

// How a UTF-8 text is taken before it is compared with a QString.
enum class Case {
    Exact,    // as it is
    Folded,   // folded first; the other text must be folded already (see fold())
};

// compare(), == and startsWith() of the decoded text (folded with Case::Folded) and `other`.
int compareUtf8(QByteArrayView text, QStringView other, Case mode);
bool equalsUtf8(QByteArrayView text, QStringView other, Case mode);
bool startsWithUtf8(QByteArrayView text, QStringView prefix, Case mode);

} // namespace TurkishText

#pragma once

#include <QString>

// Turkish-aware text helpers shared by the datasets, the filters and the look-up lists.
//
// Folding maps every letter to one form so that case-insensitive comparisons treat I, İ, ı and i
// as the same letter (and Ç/ç, Ğ/ğ, Ö/ö, Ş/ş, Ü/ü as pairs): "istanbul" finds "İSTANBUL" and
// "ISTANBUL". Ordering follows the Turkish alphabet: A B C Ç D E F G Ğ H I İ J K L M N O Ö P Q R
// S Ş T U Ü V W X Y Z, letters of either case side by side.
namespace TurkishText {

// The folded (lower-case, dotless/dotted i merged) form of a text.
QString fold(const QString &text);

// True when the texts are equal ignoring case and the I/İ/ı/i distinction.
bool equalsFolded(const QString &a, const QString &b);

// True when `text` begins with `prefix` ignoring case (Turkish-aware).
bool startsWithFolded(const QString &text, const QString &prefix);

// A key whose plain (binary) comparison gives the Turkish alphabetical order, ignoring case.
// Use it to sort many values: compute each key once, then compare keys.
QString sortKey(const QString &text);

// Three-way comparison in Turkish alphabetical order: the sort keys first, then the raw texts
// so that values differing only in case still have a fixed order. Returns <0, 0 or >0.
int compare(const QString &a, const QString &b);

} // namespace TurkishText

#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A Windows INI settings file (Windows-1254 text, CR LF line ends).
//
// Every call opens the file for one operation and releases it at once: nothing is cached, so
// a value written by one window is seen by the next reader. Reading: section and key names
// match without regard to case, the first occurrence of a key in its section counts, blanks
// around a value are ignored, values are cut at 2047 characters. Writing changes one key in
// place and keeps every other line and its order; a new key goes at the end of its section, a
// new section at the end of the file. The file is replaced atomically, and only once the new
// content is completely on the disk. A write the system refuses throws
// AppError("Unable to write to <path>\r\n<the cause in Turkish>"); the file keeps its old content.
class IniFile
{
public:
    explicit IniFile(QString path);
    const QString &path() const { return m_path; }

    bool exists() const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    // Keys of a section in file order (first occurrences only).
    QStringList readSection(const QString &section) const;
    // Keys and values of a section in file order, from one read of the file: each key once (its
    // first occurrence), each value as readString gives it. Empty for a missing section. For
    // callers that need many keys of one section, where a readString per key would read the
    // whole file again each time.
    QList<QPair<QString, QString>> readSectionValues(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal with "$" or "0x"/"0X"; anything else gives `def`.
    int readInteger(const QString &section, const QString &key, int def) const;
    // Read as an integer; non-zero is true; text that is not an integer gives `def`.
    bool readBool(const QString &section, const QString &key, bool def) const;
    // A colour name, or an integer (decimal or "$" hexadecimal, $00BBGGRR). Missing key gives
    // `def`; a value that is neither throws AppError.
    QColor readColor(const QString &section, const QString &key, const QColor &def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Written as a colour name when one matches exactly, otherwise as "$00BBGGRR".
    void writeColor(const QString &section, const QString &key, const QColor &value);

    // Replaces a whole section's keys at once (one write of the file); other sections keep
    // their lines. Used for grid layouts.
    void writeSectionValues(const QString &section, const QList<QPair<QString, QString>> &values);
    void eraseSection(const QString &section);

private:
    QString m_path;
};

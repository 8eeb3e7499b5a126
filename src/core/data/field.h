#pragma once

#include <QString>
#include <QVariant>
#include <QList>

// Column types of the cheque database.
enum class FieldType {
    Serial,   // engine-assigned integer, read-only (qint64)
    Date,     // QDate, shown and parsed as dd.mm.yyyy
    Text,     // QString of at most `size` characters (longer input is cut)
    Memo,     // QString of any length
    Money,    // double, shown "#,###0.00", edited "###0.00"
    Number,   // double
    Boolean,  // bool
    Integer,  // qint64 (count(*) results and the like)
};

// One field of a dataset: its name, type and display defaults. Values travel as QVariant:
// a null QVariant is an empty field.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;            // characters, for Text
    QString label;           // display label (grid titles, exports, reports)
    int displayWidth = 10;   // display width in characters
    bool visible = true;     // hidden fields are in the row but not shown or exported
};

// A field as the table and dataset definitions write it, one line each.
inline FieldDef fieldDef(const QString &name, FieldType type, int size, const QString &label,
                         int width, bool visible = true)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.label = label;
    f.displayWidth = width;
    f.visible = visible;
    return f;
}

inline FieldDef fieldDef(const char *name, FieldType type, int size, const QString &label,
                         int width, bool visible = true)
{
    return fieldDef(QString::fromLatin1(name), type, size, label, width, visible);
}

using FieldList = QList<FieldDef>;

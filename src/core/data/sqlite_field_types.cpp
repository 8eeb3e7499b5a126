#include "data/sqlite_engine.h"

#include <QRegularExpression>

// How the engine's field types map to the column types declared in the file, both ways.

QString SqliteEngine::declaredType(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Serial: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Money: return QStringLiteral("MONEY");
    case FieldType::Number: return QStringLiteral("FLOAT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

FieldDef SqliteEngine::fieldFromDeclared(const QString &name, const QString &declared, bool primaryKey)
{
    FieldDef f;
    f.name = name;
    f.label = name;
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression sized(QStringLiteral("^(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto m = sized.match(t);
    if (m.hasMatch()) {
        f.type = FieldType::Text;
        f.size = m.captured(1).toInt();
    } else if (t.startsWith(u"INT")) {
        f.type = primaryKey ? FieldType::Serial : FieldType::Integer;
    } else if (t == u"DATE") {
        f.type = FieldType::Date;
    } else if (t == u"MONEY" || t == u"CURRENCY") {
        f.type = FieldType::Money;
    } else if (t == u"FLOAT" || t == u"REAL" || t == u"DOUBLE" || t == u"NUMERIC") {
        f.type = FieldType::Number;
    } else if (t == u"BOOLEAN" || t == u"BOOL") {
        f.type = FieldType::Boolean;
    } else {
        f.type = FieldType::Memo;
    }
    f.displayWidth = f.type == FieldType::Text ? f.size : 10;
    return f;
}

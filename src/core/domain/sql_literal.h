#pragma once

#include <QDate>
#include <QString>

// Literals of the query dialect, for SQL and filter texts that are built as text. The engine
// parses those texts and binds every literal as a parameter, so quoting here only has to make
// the text read back as the same value.
namespace SqlLiteral {
// 'text' with embedded single quotes doubled.
QString text(const QString &value);
// 'dd.MM.yyyy', the dialect's date literal.
QString date(const QDate &value);
} // namespace SqlLiteral

/*
 * Serves as the SQLite back end for parsed statements: it checks and opens one database file, maps
 * each table's columns onto the program's field definitions, and turns Sql statements into SQL
 * text with bound parameters. tableFields reads a table's columns once and caches three things:
 * the fields, the columns whose stored form needs the vorlen_date or vorlen_number conversion, and
 * any serial column the program numbers itself. conditionSql, selectColumns, appendOrderBy and
 * insertRow build their SQL from these caches, so tableFields runs before them on every path.
 * close empties the caches. A full-table read may leave a notice about unreadable values, which
 * takeNotices hands out once.
 */
#include "data/sqlite_engine.h"

#include "data/sqlite_error_text.h"

#include "config/app_error.h"
#include "data/row_store.h"
#include "data/schema.h"
#include "data/sqlite_field_types.h"
#include "data/turkish_text.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <sqlite3.h>
#include <utility>

namespace {

// Each connection gets a numbered name in Qt's connection registry, both for engines and for file
// checks. The counter is atomic so two increments never yield the same name.
std::atomic<int> g_connectionCounter{0};

// Embedded double quotes are doubled, so my"t becomes "my""t" and can never end the identifier
// early.
QString quoteIdentifier(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Shared by every engine and every file check. A change takes effect only at the next open or
// check, because it is passed as a connect option.
int g_busyTimeout = 5000;

// Turkish alphabetical order for ORDER BY and text comparisons inside SQLite.
int turkishCollation(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    // The collation is registered with SQLITE_UTF16, so SQLite hands over native-order UTF-16 with
    // lengths in bytes; halving a length gives the QChar count. fromRawData does not copy, and the
    // strings are used only inside this call.
    const QString sa = QString::fromRawData(static_cast<const QChar *>(a), lengthA / 2);
    const QString sb = QString::fromRawData(static_cast<const QChar *>(b), lengthB / 2);
    return TurkishText::compare(sa, sb);
}

// Matches case-insensitively and returns the first hit. It returns a pointer into `fields` so
// callers can derive the column index from it.
const FieldDef *findField(const FieldList &fields, const QString &name)
{
    for (const FieldDef &f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Value in the form SQLite stores for the field.
QVariant toStorage(const FieldDef &field, const QVariant &value)
{
    // Null or invalid values become SQL NULL. Dates are stored as ISO text (yyyy-MM-dd) and
    // booleans as 1 or 0, so the SQL comparisons below use the same forms.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (field.type) {
    case FieldType::Date:
        return value.toDate().toString(Qt::ISODate);
    case FieldType::Boolean:
        return value.toBool() ? 1 : 0;
    case FieldType::Money:
    case FieldType::Number:
        return value.toDouble();
    case FieldType::Serial:
    case FieldType::Integer:
        return value.toLongLong();
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    }
    return value;
}

// Value of a literal as it is compared with a column, in storage form.
QVariant literalForColumn(const FieldDef &field, const Sql::Literal &literal)
{
    using Kind = Sql::Literal::Kind;
    // A date column needs a literal that reads as dd.mm.yyyy and throws otherwise. For example,
    // 31.12.2023 is bound as "2023-12-31" and compares with stored ISO text.
    switch (field.type) {
    case FieldType::Date: {
        const QDate d = literal.asDate();
        if (!d.isValid())
            throw DatabaseError(QStringLiteral("'%1' geçerli bir tarih değil (%2 alanı).")
                                    .arg(literal.text, field.name));
        return d.toString(Qt::ISODate);
    }
    case FieldType::Money:
    case FieldType::Number:
    case FieldType::Serial:
    case FieldType::Integer:
    case FieldType::Boolean: {
        if (literal.kind == Kind::Number) {
            // Real columns compare with the double, as the dataset filter does; whole-number
            // columns with the exact integer, or with the double when the literal has a fraction
            // or lies beyond 64 bits (SQLite compares an integer with a real exactly).
            const bool realColumn = field.type == FieldType::Money || field.type == FieldType::Number;
            // Traced: literal 5 against an Integer column binds the integer 5, against Money it
            // binds 5.0. Literal 2.5 against an Integer column binds 2.5.
            return literal.isInteger && !realColumn ? QVariant(literal.integer) : QVariant(literal.number);
        }
        // A quoted literal compared with a numeric or boolean column is converted as the field
        // would convert typed input, then put in storage form.
        const QVariant v = FieldValue::convert(field, literal.text);
        return toStorage(field, v);
    }
    case FieldType::Text:
    case FieldType::Memo:
        return literal.text;
    }
    return literal.text;
}

// The SQL that reads a column as its field's type: the column itself where the file declares
// the type the program writes, else the column through the conversion the rows are read with,
// so that a date stored as a number compares and sorts as the date the grid shows.
QString columnExpression(const FieldDef &field, const QSet<QString> &converted)
{
    const QString column = quoteIdentifier(field.name);
    // Only columns that tableFields recorded in `converted` (lower-case names) are wrapped. Any
    // other column is used as stored, so an index on it stays usable.
    if (!converted.contains(field.name.toLower()))
        return column;
    switch (field.type) {
    case FieldType::Date:
        return QStringLiteral("vorlen_date(%1)").arg(column);
    case FieldType::Money:
    case FieldType::Number:
    case FieldType::Serial:
    case FieldType::Integer:
        return QStringLiteral("vorlen_number(%1)").arg(column);
    // Boolean and text columns are never wrapped, even when recorded as converted.
    case FieldType::Boolean:
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return column;
}

const FieldDef &requireField(const FieldList &fields, const QString &name, const QString &table)
{
    const FieldDef *f = findField(fields, name);
    if (!f)
        throw DatabaseError(QStringLiteral("Alan bulunamadı: %1 (%2 tablosu).").arg(name, table));
    return *f;
}

// Recurses over And/Or groups and wraps each group in parentheses, so precedence follows the tree,
// not SQL's rules. Parameters are appended in the order their placeholders appear. For example,
// a=1 OR (b<>'x' AND c>2) gives ("a" = ? OR ("b" <> ? AND "c" > ?)) with parameters 1, 'x', 2.
QString conditionSql(const Sql::Condition &c, const FieldList &fields, const QString &table,
                     const QSet<QString> &converted, QVariantList &params)
{
    using Kind = Sql::Condition::Kind;
    if (c.kind != Kind::Compare) {
        QStringList parts;
        for (const Sql::Condition &op : c.operands)
            parts << conditionSql(op, fields, table, converted, params);
        return u'(' + parts.join(c.kind == Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "))
               + u')';
    }
    // Throws when the field is not a column of the table, before any parameter for this comparison
    // is added.
    const FieldDef &field = requireField(fields, c.field, table);
    const QString column = columnExpression(field, converted);
    const bool isText = field.type == FieldType::Text || field.type == FieldType::Memo;
    // An empty text is stored as an empty field, so "= ''" also finds empty fields; for a
    // date or number it asks for an empty field, as the dataset filter does.
    if (c.value.kind == Sql::Literal::Kind::Text && c.value.text.isEmpty()) {
        if (c.op == Sql::CompareOp::Eq)
            return isText ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column)
                          : QStringLiteral("(%1 IS NULL)").arg(column);
        if (c.op == Sql::CompareOp::Ne)
            return isText ? QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(column)
                          : QStringLiteral("(%1 IS NOT NULL)").arg(column);
    }
    // The parameter is pushed before the text is built, keeping its position in step with the '?'
    // that follows.
    params << literalForColumn(field, c.value);
    QString sql = column + u' ' + Sql::compareOpText(c.op) + QStringLiteral(" ?");
    // Ordering comparisons on text use the Turkish collation, so < and > agree with the sort
    // order. = and <> keep SQLite's default comparison.
    if (isText && c.op != Sql::CompareOp::Eq && c.op != Sql::CompareOp::Ne)
        sql = column + QStringLiteral(" COLLATE TURKISH ") + Sql::compareOpText(c.op) + QStringLiteral(" ?");
    return sql;
}

} // namespace

// Only names the connection; there is no database until open succeeds.
SqliteEngine::SqliteEngine()
    : m_connection(QStringLiteral("vorlen-engine-%1").arg(++g_connectionCounter))
{
}

SqliteEngine::~SqliteEngine()
{
    close();
}

QSqlDatabase SqliteEngine::database() const
{
    // Passing false means the connection is not opened here. If the name is not registered, an
    // invalid handle comes back.
    return QSqlDatabase::database(m_connection, false);
}

namespace {

// The outcome of one trial open of a file.
struct FileCheck
{
    QString message;   // empty when the file read as a database
    int code = 0;      // SQLite's primary result code of the failure
};

// Opens `path` and reads its table list.
FileCheck checkDatabaseFile(const QString &path, bool readOnly, int busyTimeout)
{
    // Uses its own connection name so a check never touches the engine's connection.
    const QString connection =
        QStringLiteral("vorlen-verify-%1").arg(++g_connectionCounter);
    FileCheck result;
    {
        // The inner scope destroys every QSqlDatabase copy before removeDatabase runs, as Qt
        // expects for a connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions((readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") : QString())
                             + QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout));
        QSqlError error;
        if (!db.open()) {
            error = db.lastError();
        } else {
            QSqlQuery q(db);
            // Opening alone need not read the file, since SQLite defers that. Counting the schema
            // entries forces the header and schema to be read, so a damaged or foreign file fails
            // here.
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                error = q.lastError();
        }
        if (error.isValid()) {
            result.message = SqliteErrorText::fromSqlError(error);
            // The native code may be an extended one; masking keeps the primary code. For example,
            // SQLITE_BUSY_RECOVERY (261) & 0xff is 5, SQLITE_BUSY.
            result.code = error.nativeErrorCode().toInt() & 0xff;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace

// Tries a read-only open first, so checking never writes to the file unless the journal case below
// applies.
void SqliteEngine::verifyDatabaseFile(const QString &path)
{
    FileCheck check = checkDatabaseFile(path, true, g_busyTimeout);
    // A save cut off by a crash or a power cut leaves its journal beside the file. The file is
    // sound, but only a connection that may write can roll the unfinished save back; a read-only
    // one calls it read-only. Rolling back is how SQLite recovers, so let it.
    if (check.code == SQLITE_READONLY && QFileInfo::exists(path + QStringLiteral("-journal")))
        check = checkDatabaseFile(path, false, g_busyTimeout);
    // A file another program holds is a database all the same; it is only busy.
    if (check.code == SQLITE_BUSY || check.code == SQLITE_LOCKED)
        throw DatabaseError(check.message);
    // Any other failure means the file cannot serve as a database, and the message names the path.
    if (!check.message.isEmpty())
        throw DatabaseError(QStringLiteral("%1 kullanılabilir bir veritabanı dosyası değil: %2")
                                .arg(QDir::toNativeSeparators(path), check.message));
}

// Closes first so no cache from a previous file survives. The order is: the file must exist, pass
// verifyDatabaseFile, then open for writing, then get its functions. A failure at any step leaves
// the engine closed.
void SqliteEngine::open(const QString &dir)
{
    close();
    const QString path = QDir(dir).filePath(fileName());
    if (!QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Veritabanı dosyası bulunamadı: %1")
                                .arg(QDir::toNativeSeparators(path)));
    verifyDatabaseFile(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeout));
    if (!db.open()) {
        const QString message = SqliteErrorText::fromSqlError(db.lastError());
        // Drops this handle so no QSqlDatabase still refers to the connection when it is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw DatabaseError(QStringLiteral("Veritabanı açılamadı: %1").arg(message));
    }
    m_path = path;
    // The collation and functions are per connection. Without them, SQL built for converted
    // columns or Turkish ordering would fail to prepare.
    registerFunctions();
}

// Applies to all engines, but only from their next open or file check.
void SqliteEngine::setBusyTimeout(int milliseconds)
{
    g_busyTimeout = milliseconds;
}

int SqliteEngine::busyTimeout()
{
    return g_busyTimeout;
}

namespace {

// vorlen_date(x): the stored value as the ISO date the rows are read with, or NULL.
void sqlDate(sqlite3_context *context, int, sqlite3_value **arguments)
{
    qint64 julian = 0;
    // Any result of readDate other than Value makes the function return NULL, so such cells match
    // no comparison.
    if (SqliteStoredValue::readDate(SqliteStoredValue::ArgumentValue{arguments[0]}, julian)
        != SqliteStoredValue::Read::Value) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray iso = QDate::fromJulianDay(julian).toString(Qt::ISODate).toLatin1();
    // SQLITE_TRANSIENT makes SQLite copy the text, since `iso` is destroyed when the function
    // returns.
    sqlite3_result_text(context, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}

// vorlen_number(x): the stored value as the number the rows are read with, or NULL.
void sqlNumber(sqlite3_context *context, int, sqlite3_value **arguments)
{
    sqlite3_value *value = arguments[0];
    // Stored integers pass through as they are, so values beyond double precision stay exact.
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        sqlite3_result_int64(context, sqlite3_value_int64(value));
        return;
    }
    double number = 0;
    if (SqliteStoredValue::readNumber(SqliteStoredValue::ArgumentValue{value}, number)
        == SqliteStoredValue::Read::Value)
        sqlite3_result_double(context, number);
    else
        sqlite3_result_null(context);
}

} // namespace

void SqliteEngine::registerFunctions()
{
    QSqlDatabase db = database();
    const QVariant handle = db.driver()->handle();
    // Registration needs the raw sqlite3 handle. If the driver does not expose one under that type
    // name, the function returns without registering anything.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());
    if (!raw)
        return;
    // UTF-16 in native order is what QChar holds, which is why turkishCollation can wrap the bytes
    // directly.
    sqlite3_create_collation_v2(raw, "TURKISH", SQLITE_UTF16, nullptr, &turkishCollation, nullptr);
    // Declared deterministic, so SQLite may treat equal arguments as giving equal results within a
    // statement.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(raw, "vorlen_date", 1, flags, nullptr, &sqlDate, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(raw, "vorlen_number", 1, flags, nullptr, &sqlNumber, nullptr, nullptr, nullptr);
}

// The caches are cleared even when no connection exists. m_reportedTables and m_notices are kept,
// and report keys carry the path.
void SqliteEngine::close()
{
    m_tableNames.clear();
    m_fieldCache.clear();
    m_convertedColumns.clear();
    m_assignedSerials.clear();
    m_path.clear();
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // The scope releases this handle before removeDatabase.
        QSqlDatabase db = database();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool SqliteEngine::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && database().isOpen();
}

QString SqliteEngine::location() const
{
    return m_path;
}

// Looks up case-insensitively after removing a file extension. For example, "FCT.db" becomes the
// key "fct", which may find "Fct". Only hits are cached; a miss returns an empty string and is
// asked again next time, so a table created later is still found.
QString SqliteEngine::tableNameAsStored(const QString &table)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("Veritabanı açık değil."));
    const QString key = Sql::normalizedTableName(table).toLower();
    auto it = m_tableNames.constFind(key);
    if (it != m_tableNames.constEnd())
        return *it;
    QSqlQuery q(database());
    // SQLite's lower() folds ASCII letters only, so non-ASCII letters must match in case.
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"));
    q.addBindValue(key);
    if (!q.exec())
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    if (!q.next())
        return QString();
    const QString stored = q.value(0).toString();
    m_tableNames.insert(key, stored);
    return stored;
}

QString SqliteEngine::existingTable(const QString &table)
{
    const QString stored = tableNameAsStored(table);
    if (stored.isEmpty())
        throw DatabaseError(QStringLiteral("Tablo bulunamadı: %1").arg(Sql::normalizedTableName(table)));
    return stored;
}

bool SqliteEngine::hasTable(const QString &table)
{
    return !tableNameAsStored(table).isEmpty();
}

FieldList SqliteEngine::tableFields(const QString &table)
{
    const QString stored = existingTable(table);
    auto it = m_fieldCache.constFind(stored);
    if (it != m_fieldCache.constEnd())
        return *it;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(stored))))
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    struct Column
    {
        QString name;
        QString declared;
        bool primaryKey;
    };
    QList<Column> columns;
    while (q.next())
        columns.append({q.value(1).toString(), q.value(2).toString(), q.value(5).toInt() > 0});
    // Counts key columns so a composite key is never taken for the row id.
    int keyColumns = 0;
    for (const Column &c : std::as_const(columns))
        keyColumns += c.primaryKey ? 1 : 0;

    // The program's own columns take the schema's type, size and labels under the name as
    // stored; others keep a type read from their declaration.
    const FieldList known = Schema::tableFields(stored);
    FieldList fields;
    QSet<QString> converted;
    for (const Column &c : std::as_const(columns)) {
        const FieldDef *schemaField = findField(known, c.name);
        if (!schemaField) {
            fields << fieldFromDeclared(c.name, c.declared, c.primaryKey);
            continue;
        }
        FieldDef f = *schemaField;
        f.name = c.name;
        fields << f;
        const QString declared = c.declared.trimmed().toUpper();
        if (f.type == FieldType::Serial) {
            // Only a lone INTEGER PRIMARY KEY is the row id, which SQLite numbers itself.
            const bool rowIdAlias = c.primaryKey && keyColumns == 1 && declared == u"INTEGER";
            if (!rowIdAlias) {
                m_assignedSerials.insert(stored, c.name);
                converted.insert(c.name.toLower());
            }
        } else if (declared != declaredType(f).toUpper()) {
            converted.insert(c.name.toLower());
        }
    }
    // Both caches are keyed by the stored name, which is what existingTable returns to later
    // callers.
    m_convertedColumns.insert(stored, converted);
    m_fieldCache.insert(stored, fields);
    return fields;
}

namespace {

// The result columns of a select: their fields, their SQL, and the table column each reads.
struct SelectColumns
{
    FieldList fields;
    QStringList sql;
    QList<int> sourceColumn;   // table column index of each result field, -1 for count(*)
    // When set, rowid is selected first so each row keeps its identity for later updates and
    // deletes by row.
    bool withRowIds = false;
};

SelectColumns selectColumns(const Sql::Statement &statement, const FieldList &tableDefs,
                            const QString &table)
{
    SelectColumns result;
    for (const Sql::SelectItem &item : statement.items) {
        switch (item.kind) {
        case Sql::SelectItem::Kind::AllColumns:
            // A DISTINCT row may stand for several table rows, so it gets no row id.
            result.withRowIds = !statement.distinct;
            for (int i = 0; i < tableDefs.size(); ++i) {
                result.fields << tableDefs.at(i);
                result.sql << quoteIdentifier(tableDefs.at(i).name);
                result.sourceColumn << i;
            }
            break;
        case Sql::SelectItem::Kind::Column: {
            const FieldDef &f = requireField(tableDefs, item.column, table);
            FieldDef out = f;
            if (!item.alias.isEmpty()) {
                out.name = item.alias;
                out.label = item.alias;
            }
            result.fields << out;
            result.sql << quoteIdentifier(f.name);
            // The index is computed from the address, which is valid because requireField returns
            // a reference into tableDefs.
            result.sourceColumn << int(&f - tableDefs.constData());
            break;
        }
        case Sql::SelectItem::Kind::CountAll: {
            FieldDef out;
            out.name = item.alias.isEmpty() ? QStringLiteral("COUNT") : item.alias;
            out.label = out.name;
            out.type = FieldType::Integer;
            result.fields << out;
            result.sql << QStringLiteral("count(*)");
            result.sourceColumn << -1;
            break;
        }
        }
    }
    // Only a lone '*' item keeps row ids. Two or more items, or DISTINCT, drop them.
    if (statement.items.size() > 1 || statement.distinct)
        result.withRowIds = false;
    return result;
}

// Text is ordered in memory, in the same Turkish order the dataset's own re-sort gives;
// other columns by SQLite, with ties in row order as the in-memory sort keeps them.
// Appends the ORDER BY clause SQLite sorts by, if any, to `sql`; returns the result column to
// sort in memory, -1 for none.
int appendOrderBy(const Sql::Statement &statement, const FieldList &tableDefs, const QString &table,
                  const QSet<QString> &converted, const SelectColumns &columns, QString &sql)
{
    // For example, ORDER BY name with name as result column 2 adds nothing to the SQL and returns
    // 2. If name is not selected, SQLite sorts with COLLATE TURKISH and -1 is returned. With
    // count(*) in the result, no ORDER BY is ever added.
    if (statement.orderBy.isEmpty())
        return -1;
    const bool aggregate = columns.sourceColumn.contains(-1);
    const FieldDef &of = requireField(tableDefs, statement.orderBy, table);
    const int src = int(&of - tableDefs.constData());
    const bool isText = of.type == FieldType::Text || of.type == FieldType::Memo;
    const int orderResultColumn = isText ? columns.sourceColumn.indexOf(src) : -1;
    if (orderResultColumn < 0 && !aggregate) {
        sql += QStringLiteral(" ORDER BY ") + columnExpression(of, converted);
        if (isText)
            sql += QStringLiteral(" COLLATE TURKISH");
        if (statement.orderDescending)
            sql += QStringLiteral(" DESC");
        // rowid breaks ties, so equal keys stay in row order just as a stable in-memory sort keeps
        // them.
        if (columns.withRowIds)
            sql += QStringLiteral(", rowid");
    }
    return orderResultColumn;
}

void sortRowsInMemory(RowStore &rows, int column, bool descending)
{
    if (column < 0 || rows.rowCount() <= 1)
        return;
    // Starts from the identity order. When sorting leaves it unchanged, the rows are not rebuilt.
    std::vector<int> order(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i)
        order[i] = i;
    order = rows.sorted(std::move(order), column, descending);
    bool identity = true;
    for (int i = 0; identity && i < int(order.size()); ++i)
        identity = order[i] == i;
    if (!identity)
        rows = rows.permuted(order);
}

} // namespace

void SqliteEngine::select(const Sql::Statement &statement, RowStore &rows)
{
    runSelect(statement, nullptr, rows);
}

// Reading by row id needs rowid in the result, which only a plain SELECT * provides.
void SqliteEngine::selectRows(const Sql::Statement &statement, const QList<qint64> &rowIds,
                              RowStore &rows)
{
    if (!statement.isSelectAll())
        throw DatabaseError(QStringLiteral("Yalnızca tek bir tablonun bütün alanlarını seçen bir "
                                           "sorgunun satırları tek tek okunabilir."));
    runSelect(statement, &rowIds, rows);
}

void SqliteEngine::runSelect(const Sql::Statement &statement, const QList<qint64> *rowIds,
                             RowStore &rows)
{
    if (statement.kind != Sql::Statement::Kind::Select)
        throw DatabaseError(QStringLiteral("Bu ifade bir sonuç kümesi vermez; çalıştırılmalıdır."));
    const QString table = existingTable(statement.table);
    const FieldList tableDefs = tableFields(table);
    const SelectColumns columns = selectColumns(statement, tableDefs, table);
    // Read after tableFields, which fills m_convertedColumns for this table.
    const QSet<QString> converted = m_convertedColumns.value(table);

    QVariantList params;
    QString sql = QStringLiteral("SELECT ");
    if (statement.distinct)
        sql += QStringLiteral("DISTINCT ");
    if (columns.withRowIds)
        sql += QStringLiteral("rowid, ");
    sql += columns.sql.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoteIdentifier(table);
    {
        // Chosen rows by identity: a condition SQLite settles before reading any row (none
        // chosen: only the fields, no row read). It goes beside the statement's own condition,
        // which keeps its parentheses.
        QString condition = statement.where ? conditionSql(*statement.where, tableDefs, table, converted, params)
                                            : QString();
        if (rowIds) {
            QStringList marks;
            for (qint64 id : *rowIds) {
                marks << QStringLiteral("?");
                params << id;
            }
            const QString chosen = marks.isEmpty() ? QStringLiteral("0")
                                                   : QStringLiteral("rowid IN (") + marks.join(QStringLiteral(", ")) + u')';
            condition = condition.isEmpty() ? chosen : u'(' + condition + QStringLiteral(") AND ") + chosen;
        }
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
    }
    // Rows read by id are never ordered.
    const int orderResultColumn = rowIds ? -1 : appendOrderBy(statement, tableDefs, table, converted, columns, sql);

    // The store takes the result fields before any row is read.
    rows.reset(columns.fields);
    // Room for the rows asked for by identity; for a whole table, as many as it holds (looked
    // up); a filtered read grows as it fills.
    const int expectedRows = rowIds ? int(rowIds->size()) : (statement.where ? 0 : -1);
    readRows(sql, params, columns.fields, columns.withRowIds, rows, expectedRows);
    // Only a read of every row counts every unreadable value.
    if (!statement.where && !rowIds)
        noteUnreadableValues(table, columns.fields, rows);
    sortRowsInMemory(rows, orderResultColumn, statement.orderDescending);
}

int SqliteEngine::execute(const Sql::Statement &statement)
{
    if (statement.kind == Sql::Statement::Kind::Select)
        throw DatabaseError(QStringLiteral("SELECT ifadesi çalıştırılamaz; açılmalıdır."));
    const QString table = existingTable(statement.table);
    const FieldList tableDefs = tableFields(table);
    QVariantList params;
    QString sql;
    if (statement.kind == Sql::Statement::Kind::Update) {
        const FieldDef &f = requireField(tableDefs, statement.setColumn, table);
        // Serial values are never changed by an UPDATE statement.
        if (f.type == FieldType::Serial)
            throw DatabaseError(QStringLiteral("%1 alanı değiştirilemez.").arg(f.name));
        QVariant value;
        // A text column takes the literal's text as written. Other columns convert the text, or
        // the double value of a number, and then take storage form.
        if (f.type == FieldType::Text || f.type == FieldType::Memo)
            value = FieldValue::convert(f, statement.setValue.text);
        else
            value = toStorage(f, FieldValue::convert(f, statement.setValue.kind == Sql::Literal::Kind::Text
                                                             ? QVariant(statement.setValue.text)
                                                             : QVariant(statement.setValue.number)));
        sql = QStringLiteral("UPDATE %1 SET %2 = ?").arg(quoteIdentifier(table), quoteIdentifier(f.name));
        params << value;
    } else {
        sql = QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table));
    }
    // The SET parameter is already in `params`, so the condition's parameters follow it in
    // placeholder order.
    if (statement.where)
        sql += QStringLiteral(" WHERE ") + conditionSql(*statement.where, tableDefs, table,
                                                        m_convertedColumns.value(table), params);
    QSqlQuery q(database());
    if (!q.prepare(sql))
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    for (const QVariant &p : std::as_const(params))
        q.addBindValue(p);
    if (!q.exec())
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    // Returns the number of rows SQLite reports as changed or deleted.
    return q.numRowsAffected();
}

qint64 SqliteEngine::insertRow(const QString &table, const QStringList &fields,
                               const QVariantList &values)
{
    const QString stored = existingTable(table);
    const FieldList defs = tableFields(stored);
    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef &f = requireField(defs, fields.at(i), stored);
        columns << quoteIdentifier(f.name);
        marks << QStringLiteral("?");
        // A missing value (values shorter than fields) is an invalid QVariant and is stored as
        // NULL.
        params << toStorage(f, values.value(i));
    }
    // A serial column that is not the row id gets the next number after the largest one.
    const QString serial = m_assignedSerials.value(stored);
    if (!serial.isEmpty() && !fields.contains(serial, Qt::CaseInsensitive)) {
        columns << quoteIdentifier(serial);
        // For example, if the largest stored serial is 41 the new row gets 42; in an empty table
        // coalesce gives 0, so the first row gets 1. A serial passed in `fields` is used as given.
        marks << QStringLiteral("(SELECT coalesce(max(vorlen_number(%1)), 0) + 1 FROM %2)")
                     .arg(quoteIdentifier(serial), quoteIdentifier(stored));
    }
    QString sql;
    // With no columns at all, the row takes every column's default.
    if (columns.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(stored));
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(stored), columns.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")));
    QSqlQuery q(database());
    if (!q.prepare(sql))
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    for (const QVariant &p : std::as_const(params))
        q.addBindValue(p);
    if (!q.exec())
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    // The row id of the inserted row.
    return q.lastInsertId().toLongLong();
}

void SqliteEngine::updateRow(const QString &table, qint64 rowId, const QStringList &fields,
                             const QVariantList &values)
{
    // An empty change returns at once and does not even check that the table exists.
    if (fields.isEmpty())
        return;
    const QString stored = existingTable(table);
    const FieldList defs = tableFields(stored);
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef &f = requireField(defs, fields.at(i), stored);
        sets << quoteIdentifier(f.name) + QStringLiteral(" = ?");
        params << toStorage(f, values.value(i));
    }
    QSqlQuery q(database());
    if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                       .arg(quoteIdentifier(stored), sets.join(QStringLiteral(", ")))))
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    for (const QVariant &p : std::as_const(params))
        q.addBindValue(p);
    q.addBindValue(rowId);
    if (!q.exec())
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    // Any count other than one means the row id no longer names a row, and that is reported as an
    // error.
    if (q.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("Kayıt değiştirilemedi: kayıt artık tabloda yok."));
}

// Deleting a row id that no longer exists is not an error; no affected count is checked.
void SqliteEngine::deleteRow(const QString &table, qint64 rowId)
{
    const QString stored = existingTable(table);
    QSqlQuery q(database());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(stored)));
    q.addBindValue(rowId);
    if (!q.exec())
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
}

qint64 SqliteEngine::serialOf(const QString &table, qint64 rowId, const QString &field)
{
    const QString stored = tableNameAsStored(table);
    const FieldDef &f = requireField(tableFields(stored), field, stored);
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                  .arg(quoteIdentifier(f.name), quoteIdentifier(stored)));
    q.addBindValue(rowId);
    if (!q.exec())
        throw DatabaseError(SqliteErrorText::fromSqlError(q.lastError()));
    // Returns 0 when no row has that id, or when the value reads as no number.
    return q.next() ? q.value(0).toLongLong() : 0;
}

void SqliteEngine::flush(const QString &)
{
    // Outside a bulk transaction every write has already been committed by SQLite before the
    // write returned, so the change is on disk; nothing more to do.
}

// Writes on this connection stay uncommitted until commit; rollback discards them and ignores its
// own failure.
void SqliteEngine::beginTransaction()
{
    if (!database().transaction())
        throw DatabaseError(SqliteErrorText::fromSqlError(database().lastError()));
}

void SqliteEngine::commit()
{
    if (!database().commit())
        throw DatabaseError(SqliteErrorText::fromSqlError(database().lastError()));
}

void SqliteEngine::rollback()
{
    database().rollback();
}

// Hands out the collected notices and leaves the list empty, so each is returned once.
QStringList SqliteEngine::takeNotices()
{
    return std::exchange(m_notices, {});
}

namespace {

// The Turkish noun for the type, used in the unreadable-value notice.
QString typeNoun(FieldType type)
{
    switch (type) {
    case FieldType::Date: return QStringLiteral("tarih");
    case FieldType::Money: return QStringLiteral("tutar");
    case FieldType::Number: return QStringLiteral("sayı");
    case FieldType::Boolean: return QStringLiteral("mantıksal değer");
    case FieldType::Serial:
    case FieldType::Integer: return QStringLiteral("tamsayı");
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return QStringLiteral("metin");
}

} // namespace

void SqliteEngine::noteUnreadableValues(const QString &table, const FieldList &fields, const RowStore &rows)
{
    // When no result column has an unreadable count, there is nothing to report.
    bool any = false;
    for (const UnreadableCells &cells : m_unreadable)
        any = any || cells.count > 0;
    // The path is part of the key, so each table of each file is reported once per engine, even
    // across close and reopen.
    const QString key = m_path + u'|' + table.toLower();
    if (!any || m_reportedTables.contains(key))
        return;
    m_reportedTables.insert(key);

    // Rows are named by their serial where the result has one, else by their row id.
    int serialColumn = -1;
    for (int i = 0; i < fields.size() && serialColumn < 0; ++i) {
        if (fields.at(i).type == FieldType::Serial)
            serialColumn = i;
    }
    // A serial of 0 or NULL falls back to the row id.
    auto rowName = [&](int row) -> qint64 {
        if (serialColumn >= 0 && !rows.isNull(row, serialColumn))
            return rows.integer(row, serialColumn);
        return rows.rowId(row);
    };
    QStringList lines;
    lines << QStringLiteral("\"%1\" veritabanının %2 tablosunda sütun türüne uymayan değerler var; "
                            "bu değerler boş gösteriliyor:")
                 .arg(QDir::toNativeSeparators(m_path), table);
    // m_unreadable is read per result column, bounded by both sizes.
    for (int c = 0; c < int(m_unreadable.size()) && c < fields.size(); ++c) {
        const UnreadableCells &cells = m_unreadable[c];
        if (cells.count == 0)
            continue;
        QStringList names;
        for (int row : cells.firstRows) {
            // A name of 0 is left out of the list.
            if (const qint64 name = rowName(row))
                names << QString::number(name);
        }
        QString line = QStringLiteral("%1: %2 olarak okunamayan %3 değer")
                           .arg(fields.at(c).name, typeNoun(fields.at(c).type))
                           .arg(cells.count);
        if (!names.isEmpty()) {
            const QString label = serialColumn >= 0 ? QStringLiteral("sıra no") : QStringLiteral("satır no");
            line += QStringLiteral(" (%1: %2").arg(label, names.join(QStringLiteral(", ")));
            // For example, a count of 12 with 3 rows named adds "ve 9 tane daha".
            if (cells.count > names.size())
                line += QStringLiteral(" ve %1 tane daha").arg(cells.count - names.size());
            line += u')';
        }
        lines << line;
    }
    // All lines go into one notice, joined with CRLF.
    m_notices << lines.join(QStringLiteral("\r\n"));
}

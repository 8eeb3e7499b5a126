/*
 * Turns a small SQL dialect into Statement and Condition trees: SELECT with a column list, WHERE
 * and ORDER BY, UPDATE of one column, DELETE with a required WHERE, and bare filter conditions.
 * Lexer reads the text once into tokens that carry their line and column and end with one End
 * token. Parser then walks those tokens by recursive descent, where OR binds looser than AND. Any
 * syntax error, unknown character, open quote, over-deep nesting or oversized number throws
 * DatabaseError naming the kind of text and the position.
 */
#include "data/sql_syntax.h"

#include "config/app_error.h"

#include <QRegularExpression>

namespace Sql {

namespace {

// One lexical unit; line and column are the 1-based position of its first character and appear
// only in error messages.
struct Token
{
    // The lexer appends exactly one End token as the last token, and the parser never moves past
    // it.
    enum class Type { Identifier, String, Number, Symbol, End };
    Type type = Type::End;
    QString text;   // identifier as written, unquoted string, number digits, symbol
    int line = 1;
    int column = 1;
};

// Wording for a token inside an error message: End gets a fixed phrase, strings are shown in
// single quotes and anything else in double quotes.
QString describe(const Token &t)
{
    switch (t.type) {
    case Token::Type::End:
        return QStringLiteral("metnin sonu");
    case Token::Type::String:
        return QStringLiteral("'%1'").arg(t.text);
    default:
        return QStringLiteral("\"%1\"").arg(t.text);
    }
}

// Holds a reference to the text, so the text must outlive the lexer; Parser uses it only inside
// its constructor.
class Lexer
{
public:
    Lexer(const QString &text, const QString &what) : m_text(text), m_what(what) {}

    QList<Token> tokens()
    {
        QList<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            t.line = m_line;
            // Column is the distance from the current line's start, e.g. in "a\n  b" the b is at
            // position 4 with lineStart 2, so column 3.
            t.column = m_pos - m_lineStart + 1;
            if (m_pos >= m_text.size()) {
                out.append(t);
                return out;
            }
            const QChar c = m_text.at(m_pos);
            // Dots are allowed inside identifiers, so "cek.db" lexes as one token; tableName()
            // strips the suffix and rejects other dots, and identifier() rejects any dot.
            if (c.isLetter() || c == u'_') {
                t.type = Token::Type::Identifier;
                const qsizetype start = m_pos;
                while (m_pos < m_text.size()
                       && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'_'
                           || m_text.at(m_pos) == u'.'))
                    ++m_pos;
                t.text = m_text.mid(start, m_pos - start);
            } else if (isAsciiDigit(c) || ((c == u'-' || c == u'+') && nextIsDigit())) {
                t.type = Token::Type::Number;
                const qsizetype start = m_pos;
                ++m_pos;
                // Only the first dot is taken into the number, so "1.2.3" lexes "1.2" and then
                // throws on the lone ".".
                bool dot = false;
                while (m_pos < m_text.size()
                       && (isAsciiDigit(m_text.at(m_pos)) || (!dot && m_text.at(m_pos) == u'.'))) {
                    if (m_text.at(m_pos) == u'.')
                        dot = true;
                    ++m_pos;
                }
                t.text = m_text.mid(start, m_pos - start);
            } else if (c == u'\'') {
                t.type = Token::Type::String;
                ++m_pos;
                QString value;
                bool closed = false;
                while (m_pos < m_text.size()) {
                    const QChar ch = m_text.at(m_pos);
                    if (ch == u'\'') {
                        if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\'') {
                            value += u'\'';
                            m_pos += 2;
                            continue;
                        }
                        ++m_pos;
                        closed = true;
                        break;
                    }
                    if (ch == u'\n') {
                        ++m_line;
                        m_lineStart = m_pos + 1;
                    }
                    value += ch;
                    ++m_pos;
                }
                // The reported position is where the string began, not where the text ran out.
                if (!closed)
                    throw DatabaseError(QStringLiteral("%1 anlaşılamadı: kapanmayan tırnak "
                                                       "(satır %2, sütun %3).")
                                            .arg(m_what)
                                            .arg(t.line)
                                            .arg(t.column));
                t.text = value;
            } else {
                // Two-character operators are tried first so "<=" is not read as "<" and "="; the
                // only single symbols are = < > ( ) , * ;.
                t.type = Token::Type::Symbol;
                static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral(">="),
                                                    QStringLiteral("<="), QStringLiteral("!=")};
                const QString two = m_text.mid(m_pos, 2);
                if (twoChar.contains(two)) {
                    t.text = two;
                    m_pos += 2;
                } else if (QStringLiteral("=<>(),*;").contains(c)) {
                    t.text = c;
                    ++m_pos;
                } else {
                    throw DatabaseError(QStringLiteral("%1 anlaşılamadı: \"%2\" karakteri "
                                                       "tanınmıyor (satır %3, sütun %4).")
                                            .arg(m_what, QString(c))
                                            .arg(t.line)
                                            .arg(t.column));
                }
            }
            out.append(t);
        }
    }

private:
    // Only 0-9 make a number: other scripts' digits would pass the lexer and then fail as
    // numbers with a misleading message.
    static bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    // Looks one character ahead for an ASCII digit; used only to decide whether + or - starts a
    // number.
    bool nextIsDigit() const
    {
        return m_pos + 1 < m_text.size() && isAsciiDigit(m_text.at(m_pos + 1));
    }

    // Skips whitespace and keeps m_line and m_lineStart current on each newline so token columns
    // stay correct.
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace()) {
            if (m_text.at(m_pos) == u'\n') {
                ++m_line;
                m_lineStart = m_pos + 1;
            }
            ++m_pos;
        }
    }

    const QString &m_text;
    // Name of the kind of text, placed at the start of every error message.
    QString m_what;
    qsizetype m_pos = 0;
    qsizetype m_lineStart = 0;
    int m_line = 1;
};

// Recursive-descent parser over the full token list built in the constructor; m_index stays within
// the list, so peek() always has a token.
class Parser
{
public:
    Parser(const QString &text, const QString &what) : m_what(what)
    {
        m_tokens = Lexer(text, what).tokens();
    }

    // SELECT list FROM table [WHERE cond] [ORDER BY column [ASC|DESC]]; UPDATE table SET column =
    // literal WHERE cond; DELETE FROM table WHERE cond. One optional ";" may follow, then nothing
    // else, so "SELECT * FROM t; x" fails.
    Statement statement()
    {
        Statement s;
        if (acceptKeyword("SELECT")) {
            s.kind = Statement::Kind::Select;
            selectList(s);
            expectKeyword("FROM");
            s.table = tableName();
            if (acceptKeyword("WHERE"))
                s.where = condition();
            if (acceptKeyword("ORDER")) {
                expectKeyword("BY");
                s.orderBy = identifier();
                if (acceptKeyword("DESC"))
                    s.orderDescending = true;
                else
                    acceptKeyword("ASC");
            }
        } else if (acceptKeyword("UPDATE")) {
            s.kind = Statement::Kind::Update;
            s.table = tableName();
            expectKeyword("SET");
            s.setColumn = identifier();
            expectSymbol("=");
            s.setValue = literal();
            expectKeyword("WHERE");
            s.where = condition();
        } else if (acceptKeyword("DELETE")) {
            s.kind = Statement::Kind::Delete;
            expectKeyword("FROM");
            s.table = tableName();
            expectKeyword("WHERE");
            s.where = condition();
        } else {
            fail(QStringLiteral("SELECT, UPDATE veya DELETE"));
        }
        acceptSymbol(";");
        expectEnd();
        return s;
    }

    // A bare condition, as after WHERE; the whole text must be used up.
    Condition filter()
    {
        Condition c = condition();
        expectEnd();
        return c;
    }

private:
    const Token &peek() const { return m_tokens.at(m_index); }
    // Stops on the last token, so after the end peek() keeps returning End.
    void advance()
    {
        if (m_index + 1 < m_tokens.size())
            ++m_index;
    }

    // Throws with the token actually found and the wording of what was expected; never returns.
    [[noreturn]] void fail(const QString &expected) const
    {
        const Token &t = peek();
        throw DatabaseError(QStringLiteral("%1 anlaşılamadı: %2 yerine %3 bekleniyordu "
                                           "(satır %4, sütun %5).")
                                .arg(m_what, describe(t), expected)
                                .arg(t.line)
                                .arg(t.column));
    }

    // Case-insensitive and only for Identifier tokens, so "select" matches but a quoted 'SELECT'
    // string does not.
    bool isKeyword(const Token &t, const char *kw) const
    {
        return t.type == Token::Type::Identifier
               && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    bool acceptKeyword(const char *kw)
    {
        if (isKeyword(peek(), kw)) {
            advance();
            return true;
        }
        return false;
    }

    void expectKeyword(const char *kw)
    {
        if (!acceptKeyword(kw))
            fail(QString::fromLatin1(kw));
    }

    bool acceptSymbol(const char *sym)
    {
        if (peek().type == Token::Type::Symbol && peek().text == QLatin1String(sym)) {
            advance();
            return true;
        }
        return false;
    }

    void expectSymbol(const char *sym)
    {
        if (!acceptSymbol(sym))
            fail(QStringLiteral("\"%1\"").arg(QLatin1String(sym)));
    }

    void expectEnd()
    {
        if (peek().type != Token::Type::End)
            fail(QStringLiteral("metnin sonu"));
    }

    // Linear case-insensitive scan; every listed word is refused as a column or table name,
    // including ones this grammar never uses, such as JOIN or LIMIT.
    static bool isReserved(const QString &word)
    {
        static const QStringList reserved = {
            QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("WHERE"),
            QStringLiteral("ORDER"),  QStringLiteral("BY"),     QStringLiteral("AND"),
            QStringLiteral("OR"),     QStringLiteral("UPDATE"), QStringLiteral("SET"),
            QStringLiteral("DELETE"), QStringLiteral("DISTINCT"), QStringLiteral("AS"),
            QStringLiteral("ASC"),    QStringLiteral("DESC"),   QStringLiteral("NOT"),
            QStringLiteral("NULL"),   QStringLiteral("LIKE"),   QStringLiteral("IS"),
            QStringLiteral("IN"),     QStringLiteral("UNION"),  QStringLiteral("JOIN"),
            QStringLiteral("GROUP"),  QStringLiteral("HAVING"), QStringLiteral("INSERT"),
            QStringLiteral("INTO"),   QStringLiteral("VALUES"), QStringLiteral("DROP"),
            QStringLiteral("CREATE"), QStringLiteral("ALTER"),  QStringLiteral("LIMIT")};
        for (const QString &r : reserved) {
            if (word.compare(r, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    // A column name: letters, digits and underscores (no dots, no keywords).
    QString identifier()
    {
        const Token &t = peek();
        if (t.type != Token::Type::Identifier || isReserved(t.text) || t.text.contains(u'.'))
            fail(QStringLiteral("bir alan adı"));
        QString name = t.text;
        advance();
        return name;
    }

    // The suffix is stripped before the dot check, so "fct.DB" gives "fct" while "a.b" fails.
    QString tableName()
    {
        const Token &t = peek();
        if (t.type != Token::Type::Identifier || isReserved(t.text))
            fail(QStringLiteral("bir tablo adı"));
        QString name = normalizedTableName(t.text);
        if (name.contains(u'.'))
            fail(QStringLiteral("bir tablo adı"));
        advance();
        return name;
    }

    // An alias needs AS; a bare "col name" leaves "name" in place, and the next expectation (such
    // as FROM) fails on it.
    QString optionalAlias()
    {
        if (acceptKeyword("AS"))
            return identifier();
        return QString();
    }

    // Three forms: DISTINCT with exactly one column, optionally in parentheses; a lone "*"; or a
    // comma list of columns and COUNT(*). "*, a" fails because FROM is expected after "*".
    void selectList(Statement &s)
    {
        if (acceptKeyword("DISTINCT")) {
            s.distinct = true;
            SelectItem item;
            item.kind = SelectItem::Kind::Column;
            if (acceptSymbol("(")) {
                item.column = identifier();
                expectSymbol(")");
            } else {
                item.column = identifier();
            }
            item.alias = optionalAlias();
            s.items.append(item);
            return;
        }
        if (acceptSymbol("*")) {
            SelectItem item;
            item.kind = SelectItem::Kind::AllColumns;
            s.items.append(item);
            return;
        }
        do {
            SelectItem item;
            // COUNT is not reserved, so it is tried before a column; a column named COUNT in the
            // list then needs "(" after it or parsing fails.
            if (isKeyword(peek(), "COUNT")) {
                advance();
                expectSymbol("(");
                expectSymbol("*");
                expectSymbol(")");
                item.kind = SelectItem::Kind::CountAll;
                // COUNT serves as the item's column label, since COUNT(*) names no column.
                item.column = QStringLiteral("COUNT");
            } else {
                item.kind = SelectItem::Kind::Column;
                item.column = identifier();
            }
            item.alias = optionalAlias();
            s.items.append(item);
        } while (acceptSymbol(","));
    }

    // A single conjunction is returned unwrapped, so Or nodes always have two or more operands;
    // "a=1 OR b=2 AND c=3" gives Or[a=1, And[b=2, c=3]].
    Condition condition()
    {
        Condition left = conjunction();
        if (!isKeyword(peek(), "OR"))
            return left;
        Condition any;
        any.kind = Condition::Kind::Or;
        any.operands.push_back(std::move(left));
        while (acceptKeyword("OR"))
            any.operands.push_back(conjunction());
        return any;
    }

    // Same shape one level down: And nodes are made only when an AND actually follows, and their
    // operands are primaries.
    Condition conjunction()
    {
        Condition left = primary();
        if (!isKeyword(peek(), "AND"))
            return left;
        Condition all;
        all.kind = Condition::Kind::And;
        all.operands.push_back(std::move(left));
        while (acceptKeyword("AND"))
            all.operands.push_back(primary());
        return all;
    }

    // Either a parenthesised condition or column, operator, literal; a column is never compared
    // with another column, so "a = b" fails where the literal is expected.
    Condition primary()
    {
        if (peek().type == Token::Type::Symbol && peek().text == u"(") {
            // Each "(" costs a level of recursion here and in everything that walks the tree.
            if (m_depth >= kMaxNesting)
                throw DatabaseError(QStringLiteral("%1 anlaşılamadı: parantezler çok derin iç içe; "
                                                   "en çok %2 düzey olabilir (satır %3, sütun %4).")
                                        .arg(m_what)
                                        .arg(kMaxNesting)
                                        .arg(peek().line)
                                        .arg(peek().column));
            advance();
            // The depth drops once the inner condition returns, so it limits nesting, not the
            // number of groups: "(a=1) AND (b=2)" only ever reaches depth 1.
            ++m_depth;
            Condition inner = condition();
            --m_depth;
            expectSymbol(")");
            return inner;
        }
        Condition c;
        c.kind = Condition::Kind::Compare;
        c.field = identifier();
        const Token &t = peek();
        if (t.type != Token::Type::Symbol)
            fail(QStringLiteral("bir karşılaştırma (=, <>, >, <, >=, <=)"));
        if (t.text == u"=")
            c.op = CompareOp::Eq;
        else if (t.text == u"<>" || t.text == u"!=")
            c.op = CompareOp::Ne;
        else if (t.text == u">")
            c.op = CompareOp::Gt;
        else if (t.text == u"<")
            c.op = CompareOp::Lt;
        else if (t.text == u">=")
            c.op = CompareOp::Ge;
        else if (t.text == u"<=")
            c.op = CompareOp::Le;
        else
            fail(QStringLiteral("bir karşılaştırma (=, <>, >, <, >=, <=)"));
        advance();
        c.value = literal();
        return c;
    }

    // String tokens become Text; number tokens become Number with their double value and their
    // text kept, e.g. "12" gives 12.0.
    Literal literal()
    {
        const Token &t = peek();
        Literal l;
        if (t.type == Token::Type::String) {
            l.kind = Literal::Kind::Text;
            l.text = t.text;
        } else if (t.type == Token::Type::Number) {
            bool ok = false;
            l.kind = Literal::Kind::Number;
            l.text = t.text;
            l.number = t.text.toDouble(&ok);
            if (!ok)   // the lexer gave digits, so only a number beyond any double fails here
                throw DatabaseError(QStringLiteral("%1 anlaşılamadı: %2 sayısı çok büyük "
                                                   "(satır %3, sütun %4).")
                                        .arg(m_what, describe(t))
                                        .arg(t.line)
                                        .arg(t.column));
            // Only dot-free numbers get an integer value; one too long for long long leaves
            // isInteger false but keeps its double value.
            if (!t.text.contains(u'.'))
                l.integer = t.text.toLongLong(&l.isInteger);
        } else {
            fail(QStringLiteral("bir değer (tırnak içinde metin, tarih ya da sayı)"));
        }
        advance();
        return l;
    }

    QString m_what;
    QList<Token> m_tokens;
    // Position of the current token; advance() never moves it past the final End.
    qsizetype m_index = 0;
    int m_depth = 0;   // parentheses open around the current token
};

} // namespace

// Only Text literals in day.month.year form, with 1–2 digit day and month and a 4-digit year,
// become a date; the captures are reordered into QDate(year, month, day). Any other text, and
// every Number, gives a null QDate, and an impossible day gives an invalid one.
QDate Literal::asDate() const
{
    if (kind != Kind::Text)
        return QDate();
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// True only for a plain "SELECT *": no DISTINCT and one AllColumns item; WHERE and ORDER BY do not
// matter.
bool Statement::isSelectAll() const
{
    return kind == Kind::Select && !distinct && items.size() == 1
           && items.first().kind == SelectItem::Kind::AllColumns;
}

// Each call builds a fresh parser; the label only changes the wording of error messages.
Statement parseStatement(const QString &text)
{
    return Parser(text, QStringLiteral("SQL ifadesi")).statement();
}

Condition parseFilter(const QString &text)
{
    return Parser(text, QStringLiteral("Filtre ifadesi")).filter();
}

// Ne always prints as "<>", even when it was parsed from "!="; the "=" after the switch covers
// values outside the enum.
QString compareOpText(CompareOp op)
{
    switch (op) {
    case CompareOp::Eq: return QStringLiteral("=");
    case CompareOp::Ne: return QStringLiteral("<>");
    case CompareOp::Lt: return QStringLiteral("<");
    case CompareOp::Gt: return QStringLiteral(">");
    case CompareOp::Le: return QStringLiteral("<=");
    case CompareOp::Ge: return QStringLiteral(">=");
    }
    return QStringLiteral("=");
}

// Trims the name and removes one ".db" suffix in any case, so "cek.db.db" gives "cek.db", which
// tableName() then rejects for its dot.
QString normalizedTableName(const QString &name)
{
    QString n = name.trimmed();
    if (n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

} // namespace Sql

#pragma once

#include "data/row_store.h"
#include "data/sql_syntax.h"

#include <QByteArray>
#include <vector>

// A filter expression bound to the columns of a row store, evaluated row by row in memory.
// A text literal ending in '*' matches values that begin with the text before it; with
// caseInsensitive, text is compared Turkish-aware without regard to case. Dates compare as
// dates, numbers as numbers. An empty text field equals ''.
//
// The literal is folded once; a row's text is read in place and folded character by character
// only as far as the comparison needs.
class FilterMatcher
{
public:
    // Throws DatabaseError for an unknown field or a literal that does not fit its field.
    FilterMatcher(const Sql::Condition &condition, const FieldList &fields, bool caseInsensitive);

    bool matches(const RowStore &rows, int row) const;

    // The entries of `candidates` that pass, in their order. An entry that is no row of the
    // store (negative: a row being appended) is kept. On an interned text column each distinct
    // value is compared once, the rows then look their value's answer up.
    std::vector<int> select(const RowStore &rows, const std::vector<int> &candidates) const;

    // True when every row this filter accepts is accepted by `wider` too, judged from the two
    // conditions: the same tree of comparisons, each the same or, for a text prefix ('abc*'
    // with =), a longer prefix that begins with the other's. Filtering the rows `wider`
    // accepted then gives what filtering every row would.
    bool narrows(const FilterMatcher &wider) const;

private:
    struct Node
    {
        Sql::Condition::Kind kind = Sql::Condition::Kind::Compare;
        Sql::CompareOp op = Sql::CompareOp::Eq;
        int column = -1;
        FieldType type = FieldType::Text;
        bool prefix = false;
        bool emptyLiteral = false;
        bool integerAgainstReal = false;   // whole-number field, literal with a fraction or beyond 64 bits
        QString text;                      // folded when the filter ignores case
        // Exact text comparisons compare bytes: the literal's UTF-8, when it has one.
        bool byBytes = false;
        QByteArray utf8;
        double real = 0;
        qint64 integer = 0;
        int textNode = -1;                 // text comparisons: an index for per-value answers
        std::vector<Node> operands;
    };
    struct Pass;

    Node compile(const Sql::Condition &c, const FieldList &fields);
    bool eval(const Node &n, const RowStore &rows, int row, Pass *pass) const;
    bool textMatches(const Node &n, QByteArrayView value) const;
    bool shownMatches(const Node &n, const RowStore &rows, int row) const;
    static bool nodeNarrows(const Node &narrow, const Node &wide);

    bool m_caseInsensitive;
    int m_textNodes = 0;
    Node m_root;
};

#pragma once

#include "data/row_store.h"
#include "data/sql_syntax.h"

#include <vector>

// A filter expression bound to the columns of a row store, evaluated row by row in memory.
// A text literal ending in '*' matches values that begin with the text before it; with
// caseInsensitive, text is compared Turkish-aware without regard to case. Dates compare as
// dates, numbers as numbers. An empty text field equals ''.
class FilterMatcher
{
public:
    // Throws DatabaseError for an unknown field or a literal that does not fit its field.
    FilterMatcher(const Sql::Condition &condition, const FieldList &fields, bool caseInsensitive);

    bool matches(const RowStore &rows, int row) const;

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
        QString text;
        double real = 0;
        qint64 integer = 0;
        std::vector<Node> operands;
    };

    Node compile(const Sql::Condition &c, const FieldList &fields) const;
    bool eval(const Node &n, const RowStore &rows, int row) const;

    bool m_caseInsensitive;
    Node m_root;
};

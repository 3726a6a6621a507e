/*
 * Evaluates integer expressions while parsing them, by precedence climbing over a TokenCursor; no
 * tree is built. Conditional calls Binary, which folds operands from Unary and Primary through
 * Apply, and a parenthesis leads back to Conditional. The mode decides which operators are
 * recognised, what a name means and whether each operator's result is cut to 32 bits. The first
 * token that cannot continue the expression stays at the cursor for the caller.
 */
#include "compiler/expression.h"

namespace rc {
namespace {

struct BinaryOp {
    const char* spelling;
    // A higher number binds tighter. ParseStyleTerm passes one of these numbers as a literal, so
    // renumbering has to reach it too.
    int precedence;
    bool script;  // allowed in resource statements, not only in #if
};

// C precedence, loosest first.
const BinaryOp kOperators[] = {
    {"||", 1, false}, {"&&", 2, false}, {"|", 3, true},  {"^", 4, true},  {"&", 5, true},
    {"==", 6, false}, {"!=", 6, false}, {"<", 7, false}, {"<=", 7, false}, {">", 7, false},
    {">=", 7, false}, {"<<", 8, false}, {">>", 8, false}, {"+", 9, true},  {"-", 9, true},
    {"*", 10, true},  {"/", 10, true},  {"%", 10, true},
};

class ExpressionParser {
public:
    ExpressionParser(TokenCursor& cursor, ExprMode mode) : cursor_(cursor), mode_(mode) {}

    // The limit is inclusive: 4 admits '^' and whatever binds tighter, and stops before '|'.
    // Inside parentheses it no longer applies, since Primary starts again at Conditional.
    Value ParseAbove(int minPrecedence)
    {
        Value v = Binary(minPrecedence);
        v.number = Wrap32(v.number);
        return v;
    }

    Value Parse()
    {
        Value v = Conditional();
        // A lone literal or a unary result does not pass through Apply, so it is wrapped here:
        // 0xFFFFFFFF becomes -1.
        if (mode_ == ExprMode::Script)
            v.number = Wrap32(v.number);
        return v;
    }

private:
    Value Conditional()
    {
        Value condition = Binary(1);
        if (mode_ != ExprMode::Preprocessor || !cursor_.AcceptPunct("?"))
            return condition;
        // Both branches are parsed whichever is chosen, so the cursor ends after the whole
        // conditional. Recursing for the last one groups a ? b : c ? d : e from the right.
        Value a = Conditional();
        cursor_.ExpectPunct(":", "':' of the conditional");
        Value b = Conditional();
        return condition.number != 0 ? a : b;
    }

    const BinaryOp* OperatorAt() const
    {
        const Token& t = cursor_.Peek();
        if (t.kind != TokenKind::Punct)
            return nullptr;
        for (const auto& op : kOperators) {
            if (t.text == op.spelling && (op.script || mode_ == ExprMode::Preprocessor))
                return &op;
        }
        return nullptr;
    }

    Value Binary(int minPrecedence)
    {
        Value left = Unary();
        while (const BinaryOp* op = OperatorAt()) {
            if (op->precedence < minPrecedence)
                break;
            const Token& opToken = cursor_.Next();
            // Asking for one level tighter on the right makes equal operators group from the left:
            // in 10 - 4 - 3 the right side stops after 4, giving 6 and then 3.
            Value right = Binary(op->precedence + 1);
            left = Apply(opToken, op->spelling, left, right);
        }
        return left;
    }

    Value Apply(const Token& opToken, const std::string& op, Value a, Value b)
    {
        Value r;
        r.isLong = a.isLong || b.isLong;
        const int64_t x = a.number, y = b.number;
        if ((op == "/" || op == "%") && y == 0)
            throw SyntaxError{opToken.where, "division by zero"};
        // Unsigned arithmetic avoids undefined signed overflow in << and *, and & 63 keeps shift
        // counts in range, so 65 shifts by 1. INT64_MIN / -1 does not fit in int64_t, hence the
        // special cases for / and %.
        if (op == "||") r.number = (x || y);
        else if (op == "&&") r.number = (x && y);
        else if (op == "|") r.number = x | y;
        else if (op == "^") r.number = x ^ y;
        else if (op == "&") r.number = x & y;
        else if (op == "==") r.number = x == y;
        else if (op == "!=") r.number = x != y;
        else if (op == "<") r.number = x < y;
        else if (op == "<=") r.number = x <= y;
        else if (op == ">") r.number = x > y;
        else if (op == ">=") r.number = x >= y;
        else if (op == "<<") r.number = static_cast<int64_t>(static_cast<uint64_t>(x) << (y & 63));
        else if (op == ">>") r.number = x >> (y & 63);
        else if (op == "+") r.number = x + y;
        else if (op == "-") r.number = x - y;
        else if (op == "*") r.number = static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y));
        else if (op == "/") r.number = (x == INT64_MIN && y == -1) ? x : x / y;
        else r.number = (y == -1) ? 0 : x % y;
        // Wrapping after each operator hands the next one a 32-bit value: 0x7FFFFFFF + 1 goes on
        // as -2147483648.
        if (mode_ == ExprMode::Script)
            r.number = Wrap32(r.number);
        return r;
    }

    Value Unary()
    {
        const Token& t = cursor_.Peek();
        if (t.IsPunct("-") || t.IsPunct("+") || t.IsPunct("~")
            || (t.IsPunct("!") && mode_ == ExprMode::Preprocessor)) {
            cursor_.Next();
            Value v = Unary();
            // t is read after the cursor has moved on, so the token it refers to must stay in
            // place.
            if (t.text == "-") v.number = -v.number;
            else if (t.text == "~") v.number = ~v.number;
            else if (t.text == "!") v.number = !v.number;
            return v;
        }
        return Primary();
    }

    Value Primary()
    {
        const Token& t = cursor_.Peek();
        if (t.kind == TokenKind::Number) {
            cursor_.Next();
            return {t.number, t.isLong};
        }
        if (t.IsPunct("(")) {
            cursor_.Next();
            Value v = Conditional();
            cursor_.ExpectPunct(")", "')'");
            return v;
        }
        if (t.kind == TokenKind::Identifier) {
            if (mode_ == ExprMode::Preprocessor) {
                cursor_.Next();
                return {};
            }
            throw SyntaxError{t.where, "'" + t.text + "' is not defined"};
        }
        cursor_.Fail("a number");
    }

    TokenCursor& cursor_;
    ExprMode mode_;
};

} // namespace

int32_t Wrap32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

bool StartsExpression(const Token& t)
{
    // Has to agree with what Unary and Primary accept in Script mode, where '!' and identifiers
    // are refused.
    return t.kind == TokenKind::Number || t.IsPunct("(") || t.IsPunct("-") || t.IsPunct("+")
        || t.IsPunct("~");
}

Value ParseExpression(TokenCursor& cursor, ExprMode mode)
{
    return ExpressionParser(cursor, mode).Parse();
}

Value ParseStyleTerm(TokenCursor& cursor)
{
    return ExpressionParser(cursor, ExprMode::Script).ParseAbove(4);
}

} // namespace rc

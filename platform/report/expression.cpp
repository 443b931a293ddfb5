/*
 * Turns expression text into a tree and computes values from it. Expression::parse runs the Lexer
 * over the whole text, then the Parser, whose methods call each other from the loosest operator
 * down to the tightest and build Nodes. evaluate() walks that tree with eval(), taking field
 * values from the caller's scope. Aggregate nodes hold their own running totals: accumulate()
 * feeds them one row, evaluate() only reads them and resetAggregates() clears them, so a caller
 * resets before a group, accumulates its rows and then evaluates. Argument counts are checked
 * while parsing, and the evaluating code relies on that.
 */
#include "platform/report/expression.h"

#include "platform/report/errors.h"
#include "platform/report/format.h"

#include <cmath>
#include <vector>

namespace report {

namespace {

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

double toNumber(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    return numericValue(v).value_or(0.0);
}

bool isText(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString && !v.isNull();
}

bool isNumber(const QVariant& v)
{
    return !isText(v) && numericValue(v).has_value();
}

QString toText(const QVariant& v)
{
    // Must come before the type test: the null that a division by zero yields still has type
    // double, and would otherwise be formatted as a number instead of printing empty.
    if (isNull(v))
        return {};
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
        return formatGeneral(v.toDouble());
    return formatValue(v, {}, Formats{});
}

} // namespace

bool isTrue(const QVariant& value)
{
    if (isNull(value))
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    // Text is judged by its length before any numeric reading, so the texts '0' and 'False' are
    // both true and only '' is false.
    if (isText(value))
        return !value.toString().isEmpty();
    if (const std::optional<double> n = numericValue(value))
        return *n != 0.0;
    return true;
}

// One node type serves all kinds, and `kind` decides which members mean anything: Constant uses
// `constant`; Field uses `qualifier` and `name`; Unary and Binary use `op` and `args`; Call uses
// `name` and `args`; Aggregate uses `aggregate`, `args` and the running state. Each node owns its
// operands, so the tree is freed from the root.
struct Expression::Node
{
    enum class Op { Add, Sub, Mul, Div, IntDiv, Mod, Eq, Ne, Lt, Gt, Le, Ge, And, Or, Not, Neg, Plus };
    enum class Aggregate { Sum, Count, Average, Min, Max };
    enum class Kind { Constant, Field, Unary, Binary, Call, Aggregate };
    Kind kind = Kind::Constant;
    QVariant constant;
    QString qualifier;
    QString name; // field name or function name (upper case)
    Op op = Op::Add;
    Aggregate aggregate = Aggregate::Sum;
    // Operands in source order. The evaluating code indexes them without a size check, as the
    // parser guarantees one for Unary, two for Binary and whatever arity() allowed for calls and
    // aggregates.
    std::vector<std::unique_ptr<Node>> args;

    // Aggregate state.
    double sum = 0.0;
    double compensation = 0.0; // Kahan: thousands of money values add up without drift
    qint64 count = 0;
    // MIN or MAX so far, kept as a QVariant so that text can be compared as well as numbers;
    // invalid until the first non-null row.
    QVariant extreme;

    // `compensation` carries the rounding error of one addition into the next. With sum 1e16,
    // adding 1 leaves t at 1e16 and compensation at -1; the next 1 becomes y = 2 and sum reaches
    // 1e16 + 2, where plain addition would stay at 1e16. Simplifying these lines algebraically
    // would cancel the correction to zero.
    void add(double x)
    {
        const double y = x - compensation;
        const double t = sum + y;
        compensation = (t - sum) - y;
        sum = t;
    }
};

namespace {

using Node = Expression::Node;
using Op = Node::Op;
using Aggregate = Node::Aggregate;

// ---------------------------------------------------------------- tokens

enum class Tok { End, Number, String, Name, LParen, RParen, Comma, Op };

struct Token
{
    Tok kind = Tok::End;
    QString text;       // operator text, name, string value
    QString qualifier;  // for a qualified name
    double number = 0;
    qsizetype position = 0;
};

bool isKeywordAt(const QString& s, qsizetype i)
{
    static const char* const keywords[] = {"and", "or", "div", "mod"};
    for (const char* k : keywords) {
        const qsizetype n = qsizetype(std::strlen(k));
        if (s.mid(i, n).compare(QLatin1String(k), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype after = i + n;
        if (after >= s.size() || s.at(after).isSpace() || s.at(after) == u'(')
            return true;
    }
    return false;
}

// Splits the text into tokens in one pass; each branch of run() either moves m_i past its token or
// throws, so the loop always ends. It keeps a reference to the text, so the string must outlive
// the lexer.
class Lexer
{
public:
    explicit Lexer(const QString& text)
        : m_s(text)
    {
    }

    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipSpace();
            Token t;
            t.position = m_i;
            if (m_i >= m_s.size()) {
                out.push_back(t);
                return out;
            }
            const QChar c = m_s.at(m_i);
            if (c.isDigit() || (c == u'.' && m_i + 1 < m_s.size() && m_s.at(m_i + 1).isDigit())) {
                qsizetype j = m_i;
                while (j < m_s.size() && (m_s.at(j).isDigit() || m_s.at(j) == u'.'))
                    ++j;
                bool ok = false;
                t.kind = Tok::Number;
                t.number = m_s.mid(m_i, j - m_i).toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("bad number"));
                m_i = j;
            } else if (c == u'\'' || c == u'"') {
                t.kind = Tok::String;
                t.text = quoted(c);
            } else if (c == u'[') {
                t.kind = Tok::Name;
                t.text = bracketed();
                qualifiedTail(t);
            } else if (c.isLetter() || c == u'_') {
                qsizetype j = m_i;
                while (j < m_s.size() && (m_s.at(j).isLetterOrNumber() || m_s.at(j) == u'_'))
                    ++j;
                const QString word = m_s.mid(m_i, j - m_i);
                m_i = j;
                const QString lower = word.toLower();
                if (lower == u"and" || lower == u"or" || lower == u"not" || lower == u"div"
                    || lower == u"mod") {
                    t.kind = Tok::Op;
                    t.text = lower;
                } else {
                    t.kind = Tok::Name;
                    t.text = word;
                    qualifiedTail(t);
                }
            } else if (c == u'(') {
                t.kind = Tok::LParen;
                ++m_i;
            } else if (c == u')') {
                t.kind = Tok::RParen;
                ++m_i;
            } else if (c == u',') {
                t.kind = Tok::Comma;
                ++m_i;
            } else if (c == u'<' || c == u'>') {
                t.kind = Tok::Op;
                t.text = c;
                ++m_i;
                if (m_i < m_s.size() && (m_s.at(m_i) == u'=' || (c == u'<' && m_s.at(m_i) == u'>'))) {
                    t.text += m_s.at(m_i);
                    ++m_i;
                }
            } else if (QStringLiteral("+-*/=").contains(c)) {
                t.kind = Tok::Op;
                t.text = c;
                ++m_i;
            } else {
                fail(QStringLiteral("unexpected character '%1'").arg(c));
            }
            out.push_back(t);
        }
    }

    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QStringLiteral("Invalid expression \"%1\": %2 at position %3")
                        .arg(m_s, what)
                        .arg(m_i + 1)
                        .toStdString());
    }

private:
    void skipSpace()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
    }

    // Entered with m_i on the opening quote and left with it after the closing one. A quote
    // followed by the same quote adds one and goes on, so 'it''s' gives it's; the other quote
    // character needs no doubling.
    QString quoted(QChar q)
    {
        QString out;
        ++m_i;
        for (;;) {
            if (m_i >= m_s.size())
                fail(QStringLiteral("unterminated text"));
            const QChar c = m_s.at(m_i++);
            if (c == q) {
                if (m_i < m_s.size() && m_s.at(m_i) == q) {
                    out.append(q);
                    ++m_i;
                    continue;
                }
                return out;
            }
            out.append(c);
        }
    }

    QString bracketed()
    {
        const qsizetype close = m_s.indexOf(u']', m_i);
        if (close < 0)
            fail(QStringLiteral("unterminated name"));
        const QString name = m_s.mid(m_i + 1, close - m_i - 1).trimmed();
        m_i = close + 1;
        return name;
    }

    // After a name: ".Field" makes it a qualified field name.
    void qualifiedTail(Token& t)
    {
        if (m_i >= m_s.size() || m_s.at(m_i) != u'.')
            return;
        const qsizetype start = m_i + 1;
        if (start >= m_s.size())
            fail(QStringLiteral("field name missing"));
        t.qualifier = t.text;
        m_i = start;
        const QChar c = m_s.at(m_i);
        if (c == u'[') {
            t.text = bracketed();
            return;
        }
        if (c == u'\'' || c == u'"') {
            t.text = quoted(c);
            return;
        }
        // A dot is not among the stops, so "T.A.B" gives qualifier T and field "A.B". The minus
        // is, so "T.Unit-Price" reads as a subtraction; such a name needs "T.[Unit-Price]".
        static const QString stops = QStringLiteral("(),+-*/<>=;");
        qsizetype j = m_i;
        while (j < m_s.size() && !stops.contains(m_s.at(j))) {
            // A run of blanks ends the name only if an operator word follows it. In "T.Charge
            // Amount and X" the first blank is kept, as "Amount" is no keyword, and the second
            // stops the scan, giving "Charge Amount". Blanks before a stop character or the end
            // are cut by trimmed() below.
            if (m_s.at(j).isSpace() && j + 1 < m_s.size()) {
                qsizetype k = j;
                while (k < m_s.size() && m_s.at(k).isSpace())
                    ++k;
                if (k < m_s.size() && isKeywordAt(m_s, k))
                    break;
            }
            ++j;
        }
        t.text = m_s.mid(m_i, j - m_i).trimmed();
        m_i = j;
        if (t.text.isEmpty())
            fail(QStringLiteral("field name missing"));
    }

    const QString& m_s;
    qsizetype m_i = 0;
};

// ---------------------------------------------------------------- parser

class Parser
{
public:
    Parser(const QString& text, std::vector<Token> tokens)
        : m_text(text)
        , m_t(std::move(tokens))
    {
    }

    // Parses one complete expression. Whatever is left before End is an error, so "1 2" and the
    // chained "a < b < c" are refused here instead of being cut short.
    std::unique_ptr<Node> run(bool& hasAggregates)
    {
        auto root = orExpr();
        if (peek().kind != Tok::End)
            fail(QStringLiteral("unexpected text"));
        hasAggregates = m_aggregates > 0;
        return root;
    }

private:
    // No bounds check is needed: the lexer ends the list with an End token, and take() is called
    // only after the current token was found to be of another kind, so m_pos never passes it.
    const Token& peek() const { return m_t[m_pos]; }
    const Token& take() { return m_t[m_pos++]; }
    bool isOp(const char* op) const { return peek().kind == Tok::Op && peek().text == QLatin1String(op); }

    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QStringLiteral("Invalid expression \"%1\": %2 at position %3")
                        .arg(m_text, what)
                        .arg(peek().position + 1)
                        .toStdString());
    }

    static std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Kind::Binary;
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> orExpr()
    {
        auto left = andExpr();
        while (isOp("or")) {
            take();
            left = binary(Op::Or, std::move(left), andExpr());
        }
        return left;
    }

    std::unique_ptr<Node> andExpr()
    {
        auto left = notExpr();
        while (isOp("and")) {
            take();
            left = binary(Op::And, std::move(left), notExpr());
        }
        return left;
    }

    // Looser than a comparison, so "not a = b" means not (a = b). The recursion accepts "not not
    // a".
    std::unique_ptr<Node> notExpr()
    {
        if (isOp("not")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Unary;
            n->op = Op::Not;
            n->args.push_back(notExpr());
            return n;
        }
        return comparison();
    }

    std::unique_ptr<Node> comparison()
    {
        auto left = additive();
        static const std::pair<const char*, Op> ops[] = {{"=", Op::Eq},  {"<>", Op::Ne}, {"<", Op::Lt},
                                                         {">", Op::Gt},  {"<=", Op::Le}, {">=", Op::Ge}};
        for (const auto& [text, op] : ops) {
            if (isOp(text)) {
                take();
                return binary(op, std::move(left), additive());
            }
        }
        return left;
    }

    std::unique_ptr<Node> additive()
    {
        auto left = multiplicative();
        // Each pass wraps the tree built so far as the left operand, so operators of one level
        // group from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3. The `or`, `and` and multiplicative
        // loops do the same.
        for (;;) {
            if (isOp("+")) {
                take();
                left = binary(Op::Add, std::move(left), multiplicative());
            } else if (isOp("-")) {
                take();
                left = binary(Op::Sub, std::move(left), multiplicative());
            } else {
                return left;
            }
        }
    }

    std::unique_ptr<Node> multiplicative()
    {
        auto left = unary();
        for (;;) {
            Op op;
            if (isOp("*"))
                op = Op::Mul;
            else if (isOp("/"))
                op = Op::Div;
            else if (isOp("div"))
                op = Op::IntDiv;
            else if (isOp("mod"))
                op = Op::Mod;
            else
                return left;
            take();
            left = binary(op, std::move(left), unary());
        }
    }

    std::unique_ptr<Node> unary()
    {
        if (isOp("-") || isOp("+")) {
            const bool minus = take().text == u"-";
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Unary;
            n->op = minus ? Op::Neg : Op::Plus;
            n->args.push_back(unary());
            return n;
        }
        return primary();
    }

    std::unique_ptr<Node> primary()
    {
        const Token& t = peek();
        auto n = std::make_unique<Node>();
        switch (t.kind) {
        case Tok::Number:
            n->constant = take().number;
            return n;
        case Tok::String:
            n->constant = take().text;
            return n;
        case Tok::LParen: {
            take();
            auto inner = orExpr();
            if (peek().kind != Tok::RParen)
                fail(QStringLiteral("')' expected"));
            take();
            return inner;
        }
        case Tok::Name: {
            const Token name = take();
            // Only an unqualified name followed by a parenthesis is a call. Upper-casing it here
            // makes function names case-insensitive and lets call() and evalCall() compare with
            // upper-case names alone.
            if (name.qualifier.isEmpty() && peek().kind == Tok::LParen)
                return call(name.text.toUpper());
            if (name.qualifier.isEmpty() && name.text.compare(u"true", Qt::CaseInsensitive) == 0) {
                n->constant = true;
                return n;
            }
            if (name.qualifier.isEmpty() && name.text.compare(u"false", Qt::CaseInsensitive) == 0) {
                n->constant = false;
                return n;
            }
            n->kind = Node::Kind::Field;
            n->qualifier = name.qualifier;
            n->name = name.text;
            return n;
        }
        default:
            fail(QStringLiteral("value expected"));
        }
    }

    std::unique_ptr<Node> call(const QString& name)
    {
        take(); // (
        std::vector<std::unique_ptr<Node>> args;
        const bool aggregate = name == u"SUM" || name == u"COUNT" || name == u"AVERAGE" || name == u"AVG"
                               || name == u"MIN" || name == u"MAX";
        // Saved and put back because calls nest. In SUM(IF(a, b, 0)) the inner IF finds the flag
        // true and restores true, so an aggregate anywhere below SUM is still refused; in
        // IF(SUM(a) > 0, SUM(b), 0) the flag is false again before the second SUM.
        const bool outerAggregate = m_inAggregate;
        if (aggregate) {
            if (m_inAggregate)
                fail(QStringLiteral("an aggregate inside an aggregate"));
            m_inAggregate = true;
        }
        if (peek().kind != Tok::RParen) {
            for (;;) {
                args.push_back(orExpr());
                if (peek().kind == Tok::Comma) {
                    take();
                    continue;
                }
                break;
            }
        }
        if (peek().kind != Tok::RParen)
            fail(QStringLiteral("')' expected"));
        take();
        m_inAggregate = outerAggregate;

        auto n = std::make_unique<Node>();
        n->name = name;
        n->args = std::move(args);
        const auto arity = [&](size_t lo, size_t hi) {
            if (n->args.size() < lo || n->args.size() > hi)
                fail(QStringLiteral("wrong number of arguments to %1").arg(name));
        };
        if (aggregate) {
            ++m_aggregates;
            n->kind = Node::Kind::Aggregate;
            if (name == u"COUNT") {
                n->aggregate = Aggregate::Count;
                arity(0, 1);
            } else {
                n->aggregate = name == u"SUM"   ? Aggregate::Sum
                               : name == u"MIN" ? Aggregate::Min
                               : name == u"MAX" ? Aggregate::Max
                                                : Aggregate::Average;
                arity(1, 1);
            }
            return n;
        }
        n->kind = Node::Kind::Call;
        if (name == u"IF" || name == u"COPY")
            arity(3, 3);
        else if (name == u"FORMATNUMERIC")
            arity(2, 2);
        else if (name == u"STR" || name == u"UPPER" || name == u"LOWER" || name == u"INT" || name == u"FRAC"
                 || name == u"ABS" || name == u"ISNULL")
            arity(1, 1);
        else
            fail(QStringLiteral("unknown function %1").arg(name));
        return n;
    }

    const QString& m_text;
    std::vector<Token> m_t;
    size_t m_pos = 0;
    int m_aggregates = 0;
    bool m_inAggregate = false;
};

// ---------------------------------------------------------------- evaluation

QVariant eval(const Node& n, const ExpressionScope& scope);

// Returns a value below, at or above 0. Numbers, booleans and null compare as doubles unless both
// sides are null, so null equals 0 and True equals 1. Two values of the same non-text type use
// QVariant's own order; if that gives none, or the types differ, both are compared as text,
// case-sensitively. Null against text therefore counts as ''.
int compareValues(const QVariant& a, const QVariant& b)
{
    if ((isNumber(a) || isNull(a) || a.metaType().id() == QMetaType::Bool)
        && (isNumber(b) || isNull(b) || b.metaType().id() == QMetaType::Bool) && !(isNull(a) && isNull(b))) {
        const double x = toNumber(a);
        const double y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.metaType() == b.metaType() && !isText(a) && !isNull(a)) {
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less)
            return -1;
        if (o == QPartialOrdering::Greater)
            return 1;
        if (o == QPartialOrdering::Equivalent)
            return 0;
    }
    return toText(a).compare(toText(b));
}

QVariant evalBinary(const Node& n, const ExpressionScope& scope)
{
    // `and` and `or` return before both sides are computed, so the right side is skipped once the
    // left decides. The result is a boolean, not one of the operands.
    if (n.op == Op::And)
        return isTrue(eval(*n.args[0], scope)) && isTrue(eval(*n.args[1], scope));
    if (n.op == Op::Or)
        return isTrue(eval(*n.args[0], scope)) || isTrue(eval(*n.args[1], scope));
    const QVariant a = eval(*n.args[0], scope);
    const QVariant b = eval(*n.args[1], scope);
    switch (n.op) {
    case Op::Add:
        if (isText(a) || isText(b))
            return toText(a) + toText(b);
        return toNumber(a) + toNumber(b);
    case Op::Sub:
        return toNumber(a) - toNumber(b);
    case Op::Mul:
        return toNumber(a) * toNumber(b);
    case Op::Div: {
        const double d = toNumber(b);
        if (d == 0.0)
            return QVariant(QMetaType::fromType<double>());
        return toNumber(a) / d;
    }
    case Op::IntDiv:
    case Op::Mod: {
        // Both operands lose their fraction before dividing, and zero is tested after that: 7.9
        // div 2 is 7 / 2 = 3, while 5 div 0.5 has divisor 0 and gives null. The quotient is cut
        // towards zero and the remainder takes the sign of the dividend, so -7 div 2 is -3 and -7
        // mod 2 is -1.
        const qint64 d = qint64(std::trunc(toNumber(b)));
        if (d == 0)
            return QVariant(QMetaType::fromType<double>());
        const qint64 x = qint64(std::trunc(toNumber(a)));
        return double(n.op == Op::IntDiv ? x / d : x % d);
    }
    case Op::Eq:
        return compareValues(a, b) == 0;
    case Op::Ne:
        return compareValues(a, b) != 0;
    case Op::Lt:
        return compareValues(a, b) < 0;
    case Op::Gt:
        return compareValues(a, b) > 0;
    case Op::Le:
        return compareValues(a, b) <= 0;
    case Op::Ge:
        return compareValues(a, b) >= 0;
    default:
        return {};
    }
}

QVariant evalCall(const Node& n, const ExpressionScope& scope)
{
    const QString& f = n.name;
    if (f == u"IF")
        return isTrue(eval(*n.args[0], scope)) ? eval(*n.args[1], scope) : eval(*n.args[2], scope);
    const QVariant a = eval(*n.args[0], scope);
    if (f == u"STR")
        return toText(a);
    if (f == u"UPPER")
        return toText(a).toUpper();
    if (f == u"LOWER")
        return toText(a).toLower();
    if (f == u"INT")
        return std::trunc(toNumber(a));
    if (f == u"FRAC") {
        const double x = toNumber(a);
        return x - std::trunc(x);
    }
    if (f == u"ABS")
        return std::fabs(toNumber(a));
    if (f == u"ISNULL")
        return isNull(a);
    if (f == u"COPY") {
        const QString s = toText(a);
        // `from` counts from 1 and is raised to 1 if lower; `count` is raised to 0, since
        // QString::mid() takes a length of -1 as "up to the end". COPY('Invoice', 3, 2) becomes
        // mid(2, 2), which is "vo"; a start beyond the end gives empty text.
        const qsizetype from = std::max<qsizetype>(1, qsizetype(toNumber(eval(*n.args[1], scope))));
        const qsizetype count = std::max<qsizetype>(0, qsizetype(toNumber(eval(*n.args[2], scope))));
        return s.mid(from - 1, count);
    }
    if (f == u"FORMATNUMERIC") {
        const QVariant x = eval(*n.args[1], scope);
        // Tested before toNumber(), so that a null prints as nothing and not as a masked 0.
        if (isNull(x))
            return QString();
        return formatMask(toNumber(x), toText(a));
    }
    return {};
}

// Only reads the state, so it needs no scope and may be called between rows for running totals.
// Before any row, SUM, COUNT and AVERAGE give 0 while MIN and MAX give null.
QVariant evalAggregate(const Node& n)
{
    switch (n.aggregate) {
    case Aggregate::Sum:
        return n.sum;
    case Aggregate::Count:
        return double(n.count);
    case Aggregate::Average:
        return n.count == 0 ? 0.0 : n.sum / double(n.count);
    case Aggregate::Min:
    case Aggregate::Max:
        return n.extreme;
    }
    return {};
}

QVariant eval(const Node& n, const ExpressionScope& scope)
{
    switch (n.kind) {
    case Node::Kind::Constant:
        return n.constant;
    case Node::Kind::Field:
        return scope.field(n.qualifier, n.name);
    case Node::Kind::Unary: {
        const QVariant a = eval(*n.args[0], scope);
        if (n.op == Op::Not)
            return !isTrue(a);
        if (n.op == Op::Neg)
            return -toNumber(a);
        return toNumber(a);
    }
    case Node::Kind::Binary:
        return evalBinary(n, scope);
    case Node::Kind::Call:
        return evalCall(n, scope);
    case Node::Kind::Aggregate:
        return evalAggregate(n);
    }
    return {};
}

// Finds the aggregate nodes at or below `n` and adds the scope's row to each. All branches are
// visited, so in IF(c, SUM(a), SUM(b)) both totals grow whatever c is. The search stops at an
// aggregate because the parser allows none inside it.
void accumulateNode(Node& n, const ExpressionScope& scope)
{
    if (n.kind != Node::Kind::Aggregate) {
        for (auto& a : n.args)
            accumulateNode(*a, scope);
        return;
    }
    // COUNT() counts each row passed in and must be handled before args[0] is read, as it has no
    // argument. COUNT(x) goes on and counts only the rows where x is not null.
    if (n.aggregate == Aggregate::Count && n.args.empty()) {
        ++n.count;
        return;
    }
    const QVariant v = eval(*n.args[0], scope);
    // Null rows change nothing, so AVERAGE over 10, null, 20 is 30 / 2 = 15, and MIN is 10, not 0.
    if (isNull(v))
        return;
    ++n.count;
    if (n.aggregate == Aggregate::Sum || n.aggregate == Aggregate::Average) {
        if (const std::optional<double> x = numericValue(v))
            n.add(*x);
    } else if (n.aggregate == Aggregate::Min || n.aggregate == Aggregate::Max) {
        if (isNull(n.extreme)) {
            n.extreme = v;
        } else {
            const int c = compareValues(v, n.extreme);
            if ((n.aggregate == Aggregate::Min && c < 0) || (n.aggregate == Aggregate::Max && c > 0))
                n.extreme = v;
        }
    }
}

void resetNode(Node& n)
{
    n.sum = 0.0;
    n.compensation = 0.0;
    n.count = 0;
    n.extreme = QVariant();
    for (auto& a : n.args)
        resetNode(*a);
}

} // namespace

// Defaulted here and not in the header because std::unique_ptr<Node> can only destroy a complete
// Node, and the header merely declares it.
Expression::Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

Expression Expression::parse(const QString& text)
{
    Expression e;
    e.m_text = text;
    // Blank text is a valid, empty expression: m_root stays null, isEmpty() is true and evaluate()
    // gives an invalid QVariant.
    if (text.trimmed().isEmpty())
        return e;
    Lexer lexer(text);
    // The lexer finishes before the parser starts, so a bad character anywhere is reported ahead
    // of an earlier grammar error. Both hold a reference to `text`, which outlives them.
    Parser parser(text, lexer.run());
    e.m_root = parser.run(e.m_hasAggregates);
    return e;
}

QVariant Expression::evaluate(const ExpressionScope& scope) const
{
    if (!m_root)
        return {};
    return eval(*m_root, scope);
}

void Expression::accumulate(const ExpressionScope& scope)
{
    // Skips the walk for an expression without aggregates, where it could change nothing.
    if (m_root && m_hasAggregates)
        accumulateNode(*m_root, scope);
}

void Expression::resetAggregates()
{
    if (m_root)
        resetNode(*m_root);
}

} // namespace report

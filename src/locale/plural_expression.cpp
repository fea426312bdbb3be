/*
 * Turns the plural header of a catalogue into a form count and a callable rule. ParsePluralForms
 * splits the header into name=value parts and passes the expression to ParsePluralExpression,
 * where a recursive-descent parser builds a tree of nodes. The returned rule owns that tree and
 * walks it for each count. The first failure sets a flag that stops the parser's loops, and its
 * message goes back to the caller in place of a result. All arithmetic is on unsigned 64-bit
 * values.
 */
#include "locale/plural_expression.h"

#include <cctype>
#include <vector>

namespace locale {
namespace {

using Value = std::uint64_t;

// A parsed expression: nodes in a vector, children by index, evaluated recursively (the depth is
// bounded by the parser).
struct Node {
    enum class Kind { Number, N, Not, Negate, Binary, Conditional };
    explicit Node(Kind k) : kind(k) {}
    Kind kind;
    Value number = 0;
    std::string op;  // for Binary
    // Indices into Tree::nodes. `a` is the only operand, the left side or the condition; `b` is
    // the right side or the "yes" branch; `c` is the "no" branch. -1 means unset and must never
    // reach Eval.
    int a = -1, b = -1, c = -1;
};

// Children are indices, not pointers, because the vector may move its nodes while the parser is
// still adding to it.
struct Tree {
    std::vector<Node> nodes;
    int root = -1;

    Value Eval(int i, Value n) const {
        const Node& x = nodes[static_cast<size_t>(i)];
        switch (x.kind) {
            case Node::Kind::Number:
                return x.number;
            case Node::Kind::N:
                return n;
            case Node::Kind::Not:
                return Eval(x.a, n) == 0 ? 1 : 0;
            case Node::Kind::Negate:
                // Wraps around: -1 is 18446744073709551615, so "-1 > n" holds for n = 0.
                return Value{0} - Eval(x.a, n);
            case Node::Kind::Conditional:
                return Eval(x.a, n) != 0 ? Eval(x.b, n) : Eval(x.c, n);
            case Node::Kind::Binary:
                break;
        }
        const std::string& op = x.op;
        // Both logical operators come before the operands are evaluated below, so the right side
        // is skipped once the left one decides.
        if (op == "||") return (Eval(x.a, n) != 0 || Eval(x.b, n) != 0) ? 1 : 0;
        if (op == "&&") return (Eval(x.a, n) != 0 && Eval(x.b, n) != 0) ? 1 : 0;
        const Value l = Eval(x.a, n), r = Eval(x.b, n);
        if (op == "==") return l == r;
        if (op == "!=") return l != r;
        if (op == "<") return l < r;
        if (op == "<=") return l <= r;
        if (op == ">") return l > r;
        if (op == ">=") return l >= r;
        if (op == "+") return l + r;
        if (op == "-") return l - r;
        if (op == "*") return l * r;
        // A zero divisor gives 0, here and for "%", since dividing by it would be undefined
        // behaviour.
        if (op == "/") return r == 0 ? 0 : l / r;
        return r == 0 ? 0 : l % r;  // "%"
    }
};

// Has one method per level of precedence, from Conditional, which binds loosest, down to Primary.
// Each returns the index of the node it built, which means something only while failed_ is false.
// An object serves for one Parse, which moves the tree out.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Tree> Parse(std::string& error) {
        tree_.root = Conditional(0);
        Skip();
        // A complete expression may end before the text does: "n 1" parses as n, and the leftover
        // "1" is reported.
        if (!failed_ && pos_ != text_.size())
            Fail("unexpected \"" + std::string(text_.substr(pos_, 8)) + "\"");
        if (failed_) {
            error = error_;
            return std::nullopt;
        }
        return std::move(tree_);
    }

  private:
    static constexpr int kMaxDepth = 64;
    // Limits Eval's recursion as well as memory: "n+n+n" adds a level to the tree for each
    // operator without raising the parser's depth.
    static constexpr size_t kMaxNodes = 512;

    void Fail(std::string why) {
        // Keeps the first reason and its position; failures met while the callers unwind would
        // only hide it.
        if (!failed_) error_ = std::move(why) + " at position " + std::to_string(pos_);
        failed_ = true;
    }
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // On a mismatch only white space is consumed, so the caller can go on to try another token.
    bool Eat(std::string_view token) {
        Skip();
        // At the end of the text this compares an empty view and fails. pos_ never passes the end,
        // which substr would answer with an exception.
        if (text_.substr(pos_, token.size()) != token) return false;
        // "<" must not take the first half of "<=", "=" is never a token of its own.
        pos_ += token.size();
        return true;
    }
    bool Peek(std::string_view token) {
        Skip();
        return text_.substr(pos_, token.size()) == token;
    }
    int Add(Node node) {
        // A real rule has a few dozen nodes; a longer one is a damaged (or hostile) header.
        if (tree_.nodes.size() >= kMaxNodes) {
            Fail("the expression is too long");
            return -1;
        }
        tree_.nodes.push_back(std::move(node));
        return static_cast<int>(tree_.nodes.size() - 1);
    }
    int Binary(std::string op, int a, int b) {
        Node node{Node::Kind::Binary};
        node.op = std::move(op);
        node.a = a;
        node.b = b;
        return Add(std::move(node));
    }

    int Conditional(int depth) {
        if (depth > kMaxDepth) {
            Fail("the expression nests too deeply");
            return -1;
        }
        const int condition = Or(depth);
        if (failed_ || !Eat("?")) return condition;
        // Both branches are full conditionals, so a chain nests to the right: "n==1 ? 0 : n==2 ? 1
        // : 2" keeps its second test whole in the "no" branch.
        const int yes = Conditional(depth + 1);
        if (failed_) return -1;
        if (!Eat(":")) {
            Fail("\":\" expected");
            return -1;
        }
        const int no = Conditional(depth + 1);
        Node node{Node::Kind::Conditional};
        node.a = condition;
        node.b = yes;
        node.c = no;
        return Add(std::move(node));
    }
    int Or(int depth) {
        int left = And(depth);
        while (!failed_ && Eat("||")) left = Binary("||", left, And(depth));
        return left;
    }
    int And(int depth) {
        int left = Equality(depth);
        while (!failed_ && Eat("&&")) left = Binary("&&", left, Equality(depth));
        return left;
    }
    int Equality(int depth) {
        int left = Relation(depth);
        while (!failed_) {
            if (Eat("=="))
                left = Binary("==", left, Relation(depth));
            else if (Eat("!="))
                left = Binary("!=", left, Relation(depth));
            else
                break;
        }
        return left;
    }
    int Relation(int depth) {
        int left = Sum(depth);
        while (!failed_) {
            // The two-character operators are tried first. Otherwise "n<=1" would be read as "<"
            // and then fail on "=1".
            if (Eat("<="))
                left = Binary("<=", left, Sum(depth));
            else if (Eat(">="))
                left = Binary(">=", left, Sum(depth));
            else if (Eat("<"))
                left = Binary("<", left, Sum(depth));
            else if (Eat(">"))
                left = Binary(">", left, Sum(depth));
            else
                break;
        }
        return left;
    }
    int Sum(int depth) {
        int left = Product(depth);
        // Looping, with the tree so far as the left operand, groups from the left: "n-1-1" is
        // (n-1)-1, which is 3 for n = 5. The other binary levels work the same way.
        while (!failed_) {
            if (Eat("+"))
                left = Binary("+", left, Product(depth));
            else if (Eat("-"))
                left = Binary("-", left, Product(depth));
            else
                break;
        }
        return left;
    }
    int Product(int depth) {
        int left = Unary(depth);
        while (!failed_) {
            if (Eat("*"))
                left = Binary("*", left, Unary(depth));
            else if (Eat("/"))
                left = Binary("/", left, Unary(depth));
            else if (Eat("%"))
                left = Binary("%", left, Unary(depth));
            else
                break;
        }
        return left;
    }
    int Unary(int depth) {
        // Conditional checks the depth too, but a run of "!" or "-" signs recurses only through
        // here.
        if (depth > kMaxDepth) {
            Fail("the expression nests too deeply");
            return -1;
        }
        // Without this test "!" would be taken off a misplaced "!=", and the error would point at
        // the "=" behind it.
        if (Peek("!=")) {
            Fail("operand expected");
            return -1;
        }
        if (Eat("!")) {
            Node node{Node::Kind::Not};
            node.a = Unary(depth + 1);
            return failed_ ? -1 : Add(std::move(node));
        }
        if (Eat("-")) {
            Node node{Node::Kind::Negate};
            node.a = Unary(depth + 1);
            return failed_ ? -1 : Add(std::move(node));
        }
        return Primary(depth);
    }
    int Primary(int depth) {
        Skip();
        if (Eat("(")) {
            // Parentheses need no node of their own, as the shape of the tree already holds the
            // grouping; they only use up depth.
            const int inner = Conditional(depth + 1);
            if (failed_) return -1;
            if (!Eat(")")) {
                Fail("\")\" expected");
                return -1;
            }
            return inner;
        }
        // "n" counts as the variable only when no letter or digit follows, so "n1" is refused as
        // an operand.
        if (pos_ < text_.size() && text_[pos_] == 'n' &&
            (pos_ + 1 == text_.size() || !std::isalnum(static_cast<unsigned char>(text_[pos_ + 1])))) {
            ++pos_;
            return Add(Node{Node::Kind::N});
        }
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            Value v = 0;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                const Value digit = static_cast<Value>(text_[pos_++] - '0');
                // Tests before multiplying, since the product could wrap. With v at
                // 1844674407370955161 a further 5 just fits and gives the largest value, while a 6
                // is refused.
                if (v > (UINT64_MAX - digit) / 10) {
                    Fail("number too large");
                    return -1;
                }
                v = v * 10 + digit;
            }
            Node node{Node::Kind::Number};
            node.number = v;
            return Add(std::move(node));
        }
        Fail(pos_ < text_.size() ? "operand expected" : "the expression ends early");
        return -1;
    }

    // Not a copy: the text must outlive the parser. The finished tree keeps nothing of it, as
    // operators are stored as strings.
    std::string_view text_;
    size_t pos_ = 0;
    Tree tree_;
    bool failed_ = false;
    std::string error_;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<PluralRule> ParsePluralExpression(std::string_view expression, std::string& error) {
    std::optional<Tree> tree = Parser(expression).Parse(error);
    if (!tree) return std::nullopt;
    // A std::function must be copyable, so the lambda holds the tree by shared pointer, and copies
    // of the rule share one constant tree.
    auto shared = std::make_shared<const Tree>(std::move(*tree));
    return PluralRule(
        [shared](std::uint64_t n) { return static_cast<unsigned long>(shared->Eval(shared->root, n)); });
}

std::optional<PluralForms> ParsePluralForms(std::string_view header, std::string& error) {
    // "nplurals=N; plural=EXPR;" in either order, the last ";" optional.
    std::optional<unsigned long> count;
    std::optional<std::string_view> expression;
    while (!Trim(header).empty()) {
        const size_t semi = header.find(';');
        const std::string_view part = Trim(header.substr(0, semi));
        // `header` shrinks to what follows the ";", or to nothing after the last part, which ends
        // the loop.
        header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
        if (part.empty()) continue;
        // Splits at the first "=" only, so "plural=n != 1" gives the value "n != 1" with its own
        // "=" intact.
        const size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            error = "\"" + std::string(part) + "\" is not name=value";
            return std::nullopt;
        }
        const std::string_view name = Trim(part.substr(0, eq)), value = Trim(part.substr(eq + 1));
        if (name == "nplurals") {
            unsigned long v = 0;
            // At most two digits are accepted, so the sum below cannot overflow before its range
            // is checked.
            bool digits = !value.empty() && value.size() <= 2;
            for (char c : value) digits = digits && std::isdigit(static_cast<unsigned char>(c));
            if (digits)
                for (char c : value) v = v * 10 + static_cast<unsigned long>(c - '0');
            if (!digits || v < 1 || v > 10) {
                error = "nplurals must be a number from 1 to 10, not \"" + std::string(value) + "\"";
                return std::nullopt;
            }
            count = v;
        } else if (name == "plural") {
            // A view into the caller's header, parsed before this function returns. When a name is
            // repeated the last part wins, and names other than these two are ignored.
            expression = value;
        }
    }
    if (!count || !expression) {
        error = "nplurals and plural are both needed";
        return std::nullopt;
    }
    std::optional<PluralRule> rule = ParsePluralExpression(*expression, error);
    if (!rule) {
        error = "plural: " + error;
        return std::nullopt;
    }
    // The rule's results are not checked against the count here; Look shows the English text for a
    // form number that an entry does not have.
    return PluralForms{*count, std::move(*rule)};
}

}  // namespace locale

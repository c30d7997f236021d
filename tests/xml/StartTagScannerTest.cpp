// The start-tag scanner on texts fed in pieces of any size: after every piece it answers as a plain
// rule read off the whole text does, on hand-made texts and on generated and mutated ones.

#include "repository/xml/StartTagScanner.h"
#include "repository/xml/XmlLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace ZANRET;

namespace
{
// Serves both as "never refused" and as find's miss, so a failed search can be returned as it is.
constexpr std::size_t kNever = std::string_view::npos;
constexpr std::uint32_t kLimit = XmlLimits::kMaxAttributesPerElement;
// A start tag is counted only when no '<' follows its own within this many bytes: fewer cannot
// hold more attributes than the limit (each takes a blank, a name, '=' and two quotes).
constexpr std::size_t kUncountedWithin = 5 * (kLimit + 1) + 2;

// The index of the byte whose reading refuses the text, or kNever.
std::size_t RefusedAt(std::string_view t)
{
    // Gives the index just past the next end found from 'from', or kNever: for "<?a?>b",
    // after("?>", 2) finds 3 and returns 5.
    const auto after = [t](std::string_view end, std::size_t from)
    {
        const std::size_t at = t.find(end, from);
        return at == kNever ? kNever : at + end.size();
    };
    std::size_t i = 0;
    // declaration holds from markup opened by "<!" (or any '<' inside the subset) to its '>';
    // subset holds between the doctype's '[' and ']'.
    bool declaration = false;
    bool subset = false;
    while (i < t.size())
    {
        std::size_t less = kNever;
        if (!declaration)
            less = t.find('<', i);
        else
        {
            // Quoted text is passed over; the declaration ends at its '>', its subset at ']'.
            while (declaration && less == kNever && i < t.size())
            {
                // Inside a declaration only quotes, '>', the bracket and, in the subset, '<'
                // matter; a quote jumps i to its closing quote.
                const char c = t[i];
                if (c == '"' || c == '\'')
                    i = t.find(c, i + 1);
                else if (c == '>' && !subset)
                    declaration = false;
                else if (c == (subset ? ']' : '['))
                    subset = !subset;
                else if (c == '<' && subset)
                    less = i;
                // A quote that never closes holds the rest of the text, so nothing after it can be
                // refused.
                if (i == kNever)
                    return kNever;
                ++i;
            }
            // No '<' was met: either the declaration ended and the plain search resumes at i, or
            // the text ran out and the loop ends.
            if (less == kNever)
                continue;
        }
        if (less == kNever)
            return kNever;
        const std::string_view opens = t.substr(less + 1);
        // Each kind skips to its end, searched from past its own opener: "<!-->" does not close
        // itself, since "-->" is sought from its '>' on. Outside the subset "<![" is CDATA; inside
        // it, it is read as a declaration.
        if (opens.starts_with("?"))
            i = after("?>", less + 2);
        else if (opens.starts_with("!--"))
            i = after("-->", less + 4);
        else if (opens.starts_with("![") && !subset)
            i = after("]]>", less + 3);
        else if (opens.starts_with("!") || subset)
        {
            // The character that told what the markup is, is passed over with it.
            i = less + (opens.starts_with("!-") ? 4 : opens.starts_with("!") ? 3 : 2);
            // Any '<' in the subset, "<t" included, opens a declaration, so start tags there are
            // never counted.
            declaration = true;
        }
        else if (opens.starts_with("/"))
            i = after(">", less + 2);
        else
        {
            // Only a start tag whose next '<' lies more than kUncountedWithin bytes on is counted.
            const std::size_t next = t.find('<', less + 1);
            if (next != kNever && next - less <= kUncountedWithin)
            {
                i = next;
                continue;
            }
            // Only '=' outside quotes is counted, so a bare "===" counts three and '=' inside
            // values counts none.
            std::uint32_t count = 0;
            char quote = 0;
            for (i = less + 1; i < t.size(); ++i)
            {
                const char c = t[i];
                if (quote)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '=' && ++count > kLimit)
                {
                    // The refusal comes no earlier than less + kUncountedWithin, since until that
                    // byte a '<' could still leave the tag uncounted. With limit L and tight "
                    // a=\"\"" attributes after "<t" at 0, the (L+1)th '=' is at 5L+4 and the
                    // refusal at 5L+7.
                    const std::size_t at = std::max(i, less + kUncountedWithin);
                    // A text that ends before that byte is never refused.
                    return at < t.size() ? at : kNever;
                }
                else if (c == '>')
                    break;
            }
            // Steps past the '>', or beyond the end when the tag never closed.
            ++i;
        }
    }
    return kNever;
}

// Markup in the internal subset, whole or only begun.
constexpr std::string_view kSubsetMarkup[] = {"<!ATTLIST t a CDATA \"]>\" b CDATA '<'>",
                                              "<!ELEMENT t ANY>",
                                              "<\"",
                                              "<'",
                                              "</t>",
                                              "<![",
                                              "<!-x",
                                              "<!]",
                                              "<t a='1'>"};

// Generated catalogue-like texts: markup of every kind, quotes holding '<', '>' and '=', tags near
// the attribute limit and tags whose next '<' comes near the length from which tags are counted.
class TextMaker
{
public:
    // Each case's seed is its own number, so a failing case n can be made again alone.
    explicit TextMaker(std::uint32_t seed) : m_random(seed) {}

    std::string Document()
    {
        std::string text;
        if (Chance(2))
            text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        if (Chance(3))
            text += Doctype();
        text += "<zanret>";
        for (int n = Pick(1, 12); n > 0; --n)
            text += Construct();
        text += "</zanret>\n";
        // One document in three is mutated after it is built, so broken markup is fed as well.
        return Chance(3) ? Mutated(std::move(text)) : text;
    }

    // Sizes of pieces that add up to size: single bytes, a few bytes, large runs or the whole.
    std::vector<std::size_t> Cuts(std::size_t size)
    {
        std::vector<std::size_t> pieces;
        // Kind 0 cuts single bytes, kind 1 pieces of 1 to 9, kind 2 pieces of up to 3000, and kind
        // 3 the whole text in one piece.
        const int kind = Pick(0, 3);
        const int largest = kind == 0 ? 1 : kind == 1 ? 9 : 3000;
        for (std::size_t left = size; left > 0;)
        {
            const std::size_t piece = kind == 3 ? left : std::min<std::size_t>(left, Pick(1, largest));
            pieces.push_back(piece);
            left -= piece;
        }
        // One cutting in four gets a zero-length piece, which may also go first or last; the
        // scanner's answer after it must still be the rule's.
        if (Chance(4))
            pieces.insert(pieces.begin() + Pick(0, static_cast<int>(pieces.size())), 0);
        return pieces;
    }

private:
    // Both bounds are inclusive, so Chance(in) is true one time in 'in'.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int in) { return Pick(1, in) == 1; }
    char Of(std::string_view letters) { return letters[Pick(0, static_cast<int>(letters.size()) - 1)]; }

    std::string Letters(int length, std::string_view letters = "ab c\n=>&;/-]?!'\"")
    {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += Of(letters);
        return text;
    }

    std::string Value()
    {
        static const char* const kValues[] = {"", "a<b", "x>y=z", "it's", "say \"=\"", "plain"};
        const char quote = Chance(4) ? '\'' : '"';
        std::string value = Chance(3) ? Letters(Pick(0, 8), "az=<>/ !-?[]") : kValues[Pick(0, 5)];
        // One value in twenty is a run of up to 1500 bytes, which moves the next '<' far past
        // kUncountedWithin.
        if (Chance(20))
            value.assign(Pick(0, 1500), 'v');
        // A value may hold its own quote, as "it's" does in single quotes, so it ends early; the
        // rule and the scanner read the same bytes either way.
        return quote + value + quote;
    }

    std::string Attributes(int count)
    {
        std::string text;
        // Tight attributes are the five bytes per attribute that the kUncountedWithin comment
        // counts.
        const bool tight = Chance(2);
        for (int i = 0; i < count; ++i)
        {
            if (tight)
                text += " a=\"\"";
            else if (Chance(40))
                text += " =";
            else
                text += " a" + std::to_string(i) + (Chance(10) ? " = " : "=") + Value();
        }
        return text;
    }

    int AttributeCount()
    {
        const int limit = static_cast<int>(kLimit);
        // Two draws in six give 0 to 4 attributes, one gives the limit ± 4, one 0 to twice the
        // limit, and two give the limit ± 1 or, one time in eight, 1000 to 3000.
        switch (Pick(0, 5))
        {
        case 0:
        case 1:
            return Pick(0, 4);
        case 2:
            return Pick(limit - 4, limit + 4);
        case 3:
            return Pick(0, 2 * limit);
        default:
            return Chance(8) ? Pick(1000, 3000) : Pick(limit - 1, limit + 1);
        }
    }

    std::string StartTag()
    {
        std::string tag = std::string("<") + Of("tcsxp") + Attributes(AttributeCount());
        return tag + (Chance(2) ? "/>" : ">");
    }

    // A tag of about the limit's attributes, then text up to a '<' that comes near the length from
    // which tags are counted; or a run of bare '=' signs.
    std::string EdgeTag()
    {
        const bool bare = Chance(3);
        std::string tag = "<t";
        // From kLimit - 2 to kLimit + 2 attributes, each a bare '=' or a tight " a=\"\"".
        for (int n = static_cast<int>(kLimit) + Pick(-2, 2); n > 0; --n)
            tag += bare ? "=" : " a=\"\"";
        tag += '>';
        // Padding brings the tag to kUncountedWithin ± 4 bytes, so the next construct's '<' falls
        // just inside or just outside the counting distance; the padding has no '<' but may hold
        // '>' and quotes.
        const int distance = static_cast<int>(kUncountedWithin) + Pick(-4, 4);
        if (distance > static_cast<int>(tag.size()))
            tag += Letters(distance - static_cast<int>(tag.size()), "ab =\"'>");
        return tag;
    }

    std::string Comment()
    {
        static const char* const kOpenings[] = {"<!--", "<!-->", "<!--->"};
        // 250 to 260 dashes, then '>': the comment closes at its last "-->", as in the hand-made
        // case with 256 dashes.
        if (Chance(5))
            return "<!--" + std::string(Pick(250, 260), '-') + ">";
        // Under the rule "<!-->" and "<!--->" do not close themselves; the trailing "-- -->"
        // closes them.
        return kOpenings[Pick(0, 2)] + Letters(Pick(0, 10)) + (Chance(2) ? StartTag() : "") + "-- -->";
    }

    // The extra ']' before "]]>" makes the end lie one byte past the first "]]".
    std::string CData() { return "<![CDATA[" + Letters(Pick(0, 10)) + StartTag() + "]]]>"; }

    std::string Instruction()
    {
        return "<?pi " + Letters(Pick(0, 10)) + (Chance(2) ? StartTag() : "") + "?" + "?>";
    }

    std::string Doctype()
    {
        std::string text = "<!DOCTYPE zanret";
        // One doctype in four has only an external id whose quoted text holds '>' and ']', and
        // neither may end the declaration.
        if (Chance(4))
            return text + " SYSTEM \"z>]\">";
        text += " [";
        for (int n = Pick(0, 5); n > 0; --n)
        {
            switch (Pick(0, 3))
            {
            case 0:
                text += "<!ENTITY e \"" + StartTag() + "\">";
                break;
            case 1:
                text += Chance(2) ? Comment() : Instruction();
                break;
            case 2:
                text += kSubsetMarkup[Pick(0, 8)];
                break;
            default:
                // Loose letters may leave a quote open, after which the rule refuses nothing more.
                text += Letters(Pick(0, 6), "ab <>'\"");
            }
        }
        return text + "]>";
    }

    std::string Construct()
    {
        switch (Pick(0, 9))
        {
        case 0:
        case 1:
            return StartTag();
        case 2:
            return "</" + std::string(1, Of("tcs")) + (Chance(4) ? " x=\"<\"" : "") + ">";
        case 3:
            return Comment();
        case 4:
            return CData();
        case 5:
            return Instruction();
        case 6:
            return EdgeTag();
        case 7:
            // One time in eight a doctype comes after content; otherwise up to 1400 bytes with no
            // '<' push the next tag far away.
            return Chance(8) ? Doctype() : Letters(Pick(0, 1400), "ab \n=&;");
        default:
            return Letters(Pick(0, 30));
        }
    }

    std::string Mutated(std::string text)
    {
        for (int n = Pick(1, 4); n > 0 && !text.empty(); --n)
        {
            const std::size_t at = Pick(0, static_cast<int>(text.size()) - 1);
            // Each edit overwrites a byte with a markup character, erases up to 40 bytes, copies
            // up to 300 bytes from elsewhere, inserts a new construct, or writes any byte from 0
            // to 255.
            switch (Pick(0, 4))
            {
            case 0:
                text[at] = Of("<>!?-[]'\"=/ a");
                break;
            case 1:
                text.erase(at, Pick(1, 40));
                break;
            case 2:
                text.insert(at, text.substr(Pick(0, static_cast<int>(text.size()) - 1), Pick(1, 300)));
                break;
            case 3:
                text.insert(at, Construct());
                break;
            default:
                text[at] = static_cast<char>(Pick(0, 255));
            }
        }
        return text;
    }

    std::mt19937 m_random;
};

int Cases(int usual)
{
    const char* cases = std::getenv("ZANRET_SCANNER_CASES");
    // ZANRET_SCANNER_CASES sets the number of cases; atoi reads a text with no number as 0.
    return cases ? std::atoi(cases) : usual;
}

// Feeds the text in the given pieces; false at the first answer that is not the rule's.
bool AnswersAsTheRule(std::string_view text, const std::vector<std::size_t>& pieces, std::size_t refusedAt)
{
    StartTagScanner scanner;
    std::size_t fed = 0;
    for (const std::size_t piece : pieces)
    {
        const bool answer = scanner.Feed(text.data() + fed, piece);
        fed += piece;
        // The scanner must answer "within" exactly while the refusing byte is not yet fed: with
        // refusedAt 10 and pieces 4, 6, 5, the answers are true, true (bytes 0 to 9 fed), then
        // false.
        if (answer != (refusedAt == kNever || refusedAt >= fed))
            return false;
    }
    return true;
}
} // namespace

TEST(StartTagScanner, CountsTheAttributesOfStartTagsOnly)
{
    const auto attributes = [](int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string(i) + "=\"x\"";
        return text;
    };
    const int limit = static_cast<int>(kLimit);
    const std::string over = "<t" + attributes(limit + 1) + ">";
    // Tags at and one past the limit, a namespace declaration counted as an attribute, tags hidden
    // in comments, CDATA, instructions and the subset, end tags, and '=' inside quoted values.
    const struct
    {
        std::string text;
        bool within;
    } cases[] = {
        {"<z><t" + attributes(limit) + "/></z>", true},
        {"<z>" + over + "</t></z>", false},
        {"<z><t" + attributes(limit - 1) + " xmlns:p=\"urn:p\" p:a=\"1\"/></z>", false},
        {over, false},
        {"<z><t" + attributes(3 * limit) + " ", false},
        {"<z><!--" + over + "--></z>", true},
        {"<z><![CDATA[" + over + "]]></z>", true},
        {"<z><?pi " + over + "?></z>", true},
        {"<z><!--" + std::string(256, '-') + ">" + over + "</z>", false},
        {"<z><![CDATA[" + std::string(257, ']') + ">" + over + "</z>", false},
        {"<!DOCTYPE z [<!ENTITY e '" + over + "'>]><z/>", true},
        {"<!DOCTYPE z [<!ENTITY e ']>" + over + "'>]><z/>", true},
        {"<!DOCTYPE z [<!ENTITY e 'x'>]>" + over, false},
        {"<z></t" + attributes(limit + 1) + "></z>", true},
        {"<z><t" + attributes(limit) + " v=\"=>=''\" w='\"=\"'/></z>", false},
        {"<z><t" + std::string(limit, ' ') + attributes(limit) + " v=\"=>=\"/></z>", false},
        {"<z><t a='" + std::string(3000, '=') + "'/></z>", true},
    };
    for (const auto& c : cases)
    {
        // Failure messages show at most the first 60 bytes.
        const std::string_view shown = std::string_view(c.text).substr(0, 60);
        EXPECT_EQ(StartTagScanner::TextWithinLimit(c.text), c.within) << shown;
        EXPECT_EQ(RefusedAt(c.text) == kNever, c.within) << shown;
        // Fed one byte at a time, the last answer must equal the whole-text one.
        StartTagScanner bytes;
        bool answer = true;
        for (const char byte : c.text)
            answer = bytes.Feed(&byte, 1);
        EXPECT_EQ(answer, c.within) << shown;
        // Feeding a further plain start tag leaves the answer as it was, so a refusal lasts.
        EXPECT_EQ(bytes.Feed("<t>", 3), c.within) << shown;
    }
}

TEST(StartTagScanner, AnswersAfterEveryPieceAsTheWholeTextRuleDoes)
{
    int refused = 0;
    // 2000 cases unless the environment variable sets another count.
    const int cases = Cases(2000);
    for (int n = 0; n < cases; ++n)
    {
        TextMaker maker(static_cast<std::uint32_t>(n));
        const std::string text = maker.Document();
        const std::size_t refusedAt = RefusedAt(text);
        refused += refusedAt != kNever;
        // TextWithinLimit on the whole text must agree with the rule before any pieces are fed.
        ASSERT_EQ(StartTagScanner::TextWithinLimit(text), refusedAt == kNever) << "case " << n;
        ASSERT_TRUE(AnswersAsTheRule(text, maker.Cuts(text.size()), refusedAt)) << "case " << n;
    }
    // The texts are made to fall on both sides of the limit.
    EXPECT_GT(refused, cases / 5);
    // Fewer than four in five texts may be refused, so texts within the limit are tested too.
    EXPECT_LT(refused, cases * 4 / 5);
}

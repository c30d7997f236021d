#pragma once
// Counts the attributes of every start tag in the UTF-8 text of a document before the parser sees
// it. libxml2 tests the attributes of one element for duplicates pair by pair, so a start tag with
// tens of thousands of attributes would hold the reader for many seconds; such a document is
// refused as malformed before that work starts.
//
// Comments, CDATA sections, processing instructions and the document type declaration are passed
// over. Attributes given in entity text and attribute defaults declared in the document type are
// checked where the parser meets them (see XmlLimits).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZANRET
{
class StartTagScanner
{
public:
    // Feeds the next bytes of the document. False once a start tag has more attributes
    // (namespace declarations included) than the limit; it stays false.
    bool Feed(const char* data, std::size_t size);

    // The same test on a whole text, such as the replacement text of an entity.
    static bool TextWithinLimit(std::string_view utf8);

private:
    enum class State : std::uint8_t
    {
        Text,
        Less,     // after '<': the next characters tell what it opens
        Bang,     // after "<!"
        BangDash, // after "<!-"
        Passing,  // a comment, CDATA section, processing instruction or end tag, up to m_end
        StartTag,
        Declaration, // the document type declaration, its internal subset while m_inSubset
    };

    bool Scan(const char* data, std::size_t size);
    void Pass(std::string_view end);
    std::size_t Count(const char* data, std::size_t size);
    bool Quoted(char c);

    State m_state = State::Text;
    std::string_view m_end;      // how the markup being passed over ends
    std::uint8_t m_run = 0;      // the repeats of m_end's first character just read, up to two
    std::uint32_t m_tagSize = 0; // of the start tag so far, until it is long enough to count
    std::uint32_t m_count = 0;
    char m_quote = 0;
    bool m_inSubset = false;
    bool m_refused = false;
};
} // namespace ZANRET

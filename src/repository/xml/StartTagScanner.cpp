#include "repository/xml/StartTagScanner.h"

#include "repository/xml/XmlLimits.h"

#include <algorithm>
#include <cstring>

namespace ZANRET
{
namespace
{
// A start tag with more attributes than the limit runs from its '<' to its '>' over at least this
// many characters (each attribute takes a blank, a name, '=' and two quotes), and '<' cannot stand
// inside it. So a tag whose next '<' comes sooner is not counted.
constexpr std::size_t kShortTag = 5 * (XmlLimits::kMaxAttributesPerElement + 1) + 3;

std::size_t Past(const char* data, const void* found)
{
    return static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
}
} // namespace

bool StartTagScanner::TextWithinLimit(std::string_view utf8)
{
    StartTagScanner scanner;
    return scanner.Feed(utf8.data(), utf8.size());
}

bool StartTagScanner::Feed(const char* data, std::size_t size)
{
    if (!m_refused)
        m_refused = !Scan(data, size);
    return !m_refused;
}

void StartTagScanner::Pass(std::string_view end)
{
    m_state = State::Passing;
    m_end = end;
    m_run = 0;
}

bool StartTagScanner::Quoted(char c)
{
    if (m_quote)
    {
        if (c == m_quote)
            m_quote = 0;
        return true;
    }
    if (c != '"' && c != '\'')
        return false;
    m_quote = c;
    return true;
}

// Stops after the '>' that ends the tag, or after the attribute that breaks the limit.
std::size_t StartTagScanner::Count(const char* data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && m_count <= XmlLimits::kMaxAttributesPerElement)
    {
        const char c = data[i++];
        if (Quoted(c))
            continue;
        if (c == '=')
            ++m_count;
        else if (c == '>')
        {
            m_state = State::Text;
            break;
        }
    }
    return i;
}

bool StartTagScanner::Scan(const char* data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size)
    {
        switch (m_state)
        {
        case State::Text:
        {
            const void* less = std::memchr(data + i, '<', size - i);
            if (!less)
                return true;
            i = Past(data, less);
            m_state = State::Less;
            break;
        }
        case State::Less:
        {
            const char c = data[i];
            if (c == '!')
                m_state = State::Bang;
            else if (c == '?')
                Pass("?>");
            else if (m_inSubset)
                m_state = State::Declaration;
            else if (c == '/')
                Pass(">");
            else
            {
                // c is the start tag's first character, read with the rest of it.
                m_state = State::StartTag;
                m_tagSize = 1;
                m_count = 0;
                break;
            }
            ++i;
            break;
        }
        case State::Bang:
            if (data[i] == '-')
                m_state = State::BangDash;
            else if (data[i] == '[' && !m_inSubset)
                Pass("]]>");
            else
                m_state = State::Declaration;
            ++i;
            break;
        case State::BangDash:
            if (data[i] == '-')
                Pass("-->");
            else
                m_state = State::Declaration;
            ++i;
            break;
        case State::Passing:
        {
            const char c = data[i++];
            if (c == '>' && m_run >= m_end.size() - 1)
                m_state = m_inSubset ? State::Declaration : State::Text;
            else
                m_run = c == m_end.front() ? std::min(m_run + 1, 2) : 0;
            break;
        }
        case State::Declaration:
        {
            const char c = data[i++];
            if (Quoted(c))
                break;
            if (c == (m_inSubset ? ']' : '['))
                m_inSubset = !m_inSubset;
            else if (c == '>' && !m_inSubset)
                m_state = State::Text;
            else if (c == '<' && m_inSubset)
                m_state = State::Less;
            break;
        }
        case State::StartTag:
        {
            // A '<' within kShortTag of the tag's own ends it uncounted; past that, only its '>' does.
            const bool shortSoFar = m_tagSize < kShortTag;
            std::size_t span = size - i;
            if (shortSoFar)
            {
                span = std::min(span, kShortTag - m_tagSize);
                if (const void* less = std::memchr(data + i, '<', span))
                {
                    i = Past(data, less);
                    m_state = State::Less;
                    m_quote = 0;
                    break;
                }
                m_tagSize += static_cast<std::uint32_t>(span);
            }
            const std::size_t counted = Count(data + i, span);
            if (m_count > XmlLimits::kMaxAttributesPerElement && m_tagSize >= kShortTag)
                return false;
            // The rest of a short tag's bytes holds no '<', so nothing is missed after its '>'.
            i += shortSoFar ? span : counted;
            break;
        }
        }
    }
    return true;
}
} // namespace ZANRET

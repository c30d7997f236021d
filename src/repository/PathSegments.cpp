/*
 * Splits a path at either kind of slash and skips empty and "." segments; for example, "a//./b"
 * yields "a" and then "b".
 */
#include "repository/PathSegments.h"

namespace ZANRET
{
namespace
{
bool Counts(std::wstring_view segment)
{
    return !segment.empty() && segment != L".";
}
} // namespace

bool IsPathSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

bool PathSegments::Next(std::wstring_view& segment)
{
    while (!m_rest.empty())
    {
        std::size_t end = 0;
        while (end < m_rest.size() && !IsPathSeparator(m_rest[end]))
            ++end;
        segment = m_rest.substr(0, end);
        // The separator after the segment is consumed too, except at the end of the text.
        m_rest.remove_prefix(end == m_rest.size() ? end : end + 1);
        if (Counts(segment))
            return true;
    }
    return false;
}
} // namespace ZANRET

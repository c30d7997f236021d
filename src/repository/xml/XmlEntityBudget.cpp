#include "repository/xml/XmlEntityBudget.h"

#include <cstdint>

namespace ZANRET
{
namespace
{
// Ten times the document plus 1 MiB, as libxml2 allows for the text of its own entities.
constexpr std::size_t kFreeBytes = std::size_t{1} << 20;
constexpr std::size_t kBytesPerDocumentByte = 10;
// A reference in entity text costs as much as this much text: about what looking it up costs beside
// copying a byte.
constexpr std::size_t kReferenceCost = 256;
} // namespace

XmlEntityBudget::XmlEntityBudget(std::size_t documentSize)
    : m_left(documentSize > (SIZE_MAX - kFreeBytes) / kBytesPerDocumentByte
                 ? SIZE_MAX
                 : kFreeBytes + kBytesPerDocumentByte * documentSize)
{
}

bool XmlEntityBudget::SpendText(std::size_t bytes)
{
    if (bytes > m_left)
    {
        m_left = 0;
        return false;
    }
    m_left -= bytes;
    return true;
}

bool XmlEntityBudget::SpendReference(int depth)
{
    if (depth <= 0)
        return true;
    ++m_references;
    return SpendText(kReferenceCost);
}
} // namespace ZANRET

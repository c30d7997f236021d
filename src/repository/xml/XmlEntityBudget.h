#pragma once
// What expanding entities may cost one document, in proportion to its size. A reference in the
// document's own text costs time in proportion to that text, as a character reference does, and is
// paid for by its bytes. What expansion makes is paid from the budget: the text that entities add
// costs its bytes, and every reference met in an entity's text costs a step, since a reference to an
// empty entity adds nothing, yet nested ones multiply.

#include <cstddef>

namespace ZANRET
{
class XmlEntityBudget
{
public:
    explicit XmlEntityBudget(std::size_t documentSize);

    // False when the budget has run out.
    bool SpendText(std::size_t bytes);
    // A reference met at this depth of entity text; 0 is the document's own text.
    bool SpendReference(int depth);
    // The references paid for so far.
    std::size_t References() const { return m_references; }

private:
    std::size_t m_left;
    std::size_t m_references = 0;
};
} // namespace ZANRET

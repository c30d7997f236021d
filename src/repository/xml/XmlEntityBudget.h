#pragma once
// What entity references may cost one document, in proportion to its size, whoever takes them: the
// parser while it checks an entity or reads content, or the tree builder while it resolves attribute
// values. Text taken from entities costs its bytes, and every reference taken costs a fixed amount
// besides, since a reference to an empty entity adds nothing yet each one is a step.

#include <cstddef>

namespace ZANRET
{
class XmlEntityBudget
{
public:
    explicit XmlEntityBudget(std::size_t documentSize);

    // False when the budget has run out.
    bool SpendText(std::size_t bytes);
    bool SpendReference();
    // The references taken so far.
    std::size_t References() const { return m_references; }

private:
    std::size_t m_left;
    std::size_t m_references = 0;
};
} // namespace ZANRET

/*
 * Groups restore records into named undo steps kept in the shared host state. Begin opens a nested
 * hold and marks where its records start, and Put stores records only while a hold is open and
 * recording is not suspended. Accept closes one level; only the outermost one turns the gathered
 * records into an undo step and drops the redo steps. Cancel takes back the innermost hold's
 * records, newest first, with recording suspended. EndUndoHistory drops everything without taking
 * anything back.
 */
#include "hostsdk/Hold.h"

#include "HostState.h"

Hold theHold;

namespace
{
// Wraps a pair of callables as a restore record; an empty callable is simply skipped.
class FunctionRestore final : public RestoreObj
{
public:
    FunctionRestore(std::function<void()> undo, std::function<void()> redo)
        : m_undo(std::move(undo)), m_redo(std::move(redo))
    {
    }
    void Restore(int) override
    {
        if (m_undo)
            m_undo();
    }
    void Redo() override
    {
        if (m_redo)
            m_redo();
    }

private:
    std::function<void()> m_undo;
    std::function<void()> m_redo;
};
} // namespace

void Hold::Begin()
{
    hostsdk::HostState& s = hostsdk::State();
    ++s.holdLevel;
    s.holdMarks.push_back(s.holdRecords.size());
}

void Hold::Accept(const MCHAR* name)
{
    hostsdk::HostState& s = hostsdk::State();
    if (s.holdLevel <= 0)
        return;
    --s.holdLevel;
    s.holdMarks.pop_back();
    // An inner Accept leaves its records in holdRecords so they join the enclosing hold's step; a
    // hold with no records adds no step and keeps the redo steps.
    if (s.holdLevel > 0 || s.holdRecords.empty())
        return;
    hostsdk::UndoStep step;
    step.name = MSTR(name);
    step.records = std::move(s.holdRecords);
    s.holdRecords.clear();
    // A new step makes the undone ones unreachable; drop them after the step is stored, since
    // dropping may delete nodes and objects.
    std::vector<hostsdk::UndoStep> dropped = std::move(s.redoSteps);
    s.redoSteps.clear();
    s.undoSteps.push_back(std::move(step));
}

void Hold::Cancel()
{
    hostsdk::HostState& s = hostsdk::State();
    if (s.holdLevel <= 0)
        return;
    const size_t mark = s.holdMarks.back();
    s.holdMarks.pop_back();
    --s.holdLevel;
    std::vector<std::unique_ptr<RestoreObj>> undone;
    // Only records after this hold's mark are taken back. For example, with a mark of 2 and five
    // records, records 4, 3 and 2 are restored in that order, and records 0 and 1 stay with the
    // enclosing hold.
    while (s.holdRecords.size() > mark)
    {
        undone.push_back(std::move(s.holdRecords.back()));
        s.holdRecords.pop_back();
    }
    // While suspended, Holding returns 0, so records that Restore puts are not stored.
    ++s.suspendLevel;
    for (auto& record : undone)
        record->Restore(TRUE);
    --s.suspendLevel;
}

namespace hostsdk
{
void EndUndoHistory()
{
    HostState& s = State();
    s.holdLevel = 0;
    s.holdMarks.clear();
    // Dropped once the host no longer lists them: dropping may delete nodes and objects.
    const auto held = std::move(s.holdRecords);
    const auto undo = std::move(s.undoSteps);
    const auto redo = std::move(s.redoSteps);
    // The lists are emptied before the moved-out locals are destroyed on return, so a record's
    // destructor finds the history already empty.
    s.holdRecords.clear();
    s.undoSteps.clear();
    s.redoSteps.clear();
}
} // namespace hostsdk

int Hold::Holding()
{
    const hostsdk::HostState& s = hostsdk::State();
    // Returns 1 only inside a hold and outside every Suspend; Begin followed by Suspend gives 0.
    return s.holdLevel > 0 && s.suspendLevel == 0 ? 1 : 0;
}

void Hold::Put(RestoreObj* record)
{
    // Ownership is taken at once, so a record offered while not holding is deleted on return.
    std::unique_ptr<RestoreObj> owned(record);
    if (record && Holding())
        hostsdk::State().holdRecords.push_back(std::move(owned));
}

void Hold::Put(std::function<void()> undo, std::function<void()> redo)
{
    if (Holding())
        hostsdk::State().holdRecords.push_back(
            std::make_unique<FunctionRestore>(std::move(undo), std::move(redo)));
}

void Hold::Suspend()
{
    ++hostsdk::State().suspendLevel;
}

void Hold::Resume()
{
    hostsdk::HostState& s = hostsdk::State();
    // Extra Resume calls never drive the level below zero.
    if (s.suspendLevel > 0)
        --s.suspendLevel;
}

#pragma once
// How a load of a document ends, as one value: set where the load stops (the file, the parse guard,
// the tree builder, the allocation watch) and read once where it ends. Memory that ran out wins over
// anything else the load met: a failed allocation can make sound text look malformed to the parser,
// and then only more memory would tell.

namespace ZANRET
{
enum class XmlOutcome
{
    Loaded,
    // Not well-formed, beyond a limit, or a file that cannot be read as a document (no regular file,
    // or larger than the document limit).
    Malformed,
    // Memory ran out while the document was read; its text may be sound.
    NoMemory,
};

class XmlLoadStop
{
public:
    void Stop(XmlOutcome reason)
    {
        if (reason == XmlOutcome::NoMemory || m_outcome == XmlOutcome::Loaded)
            m_outcome = reason;
    }
    bool Stopped() const { return m_outcome != XmlOutcome::Loaded; }
    // Loaded when nothing stopped the load.
    XmlOutcome Outcome() const { return m_outcome; }

private:
    XmlOutcome m_outcome = XmlOutcome::Loaded;
};
} // namespace ZANRET

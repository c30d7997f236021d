/*
 * Installs wrappers around libxml2's global allocation functions for as long as a watch lives, so
 * that any allocation returning null stops the load with NoMemory. The constructor saves the
 * functions in place and the destructor puts them back; each wrapper calls the saved function,
 * reaching the watch through g_watch, since the wrappers are static and take no context.
 */
#include "repository/xml/XmlAllocationWatch.h"

namespace ZANRET
{
namespace
{
XmlAllocationWatch* g_watch = nullptr;
} // namespace

XmlAllocationWatch::XmlAllocationWatch(XmlLoadStop& stop) : m_stop(stop)
{
    xmlGcMemGet(&m_free, &m_malloc, &m_mallocAtomic, &m_realloc, &m_strdup);
    // Set before the wrappers are installed, so none of them runs while g_watch is null.
    g_watch = this;
    // The memory is the same functions' as before, so that it may be freed before or after.
    xmlGcMemSetup(m_free, &Malloc, &MallocAtomic, &Realloc, &Strdup);
}

XmlAllocationWatch::~XmlAllocationWatch()
{
    xmlGcMemSetup(m_free, m_malloc, m_mallocAtomic, m_realloc, m_strdup);
    g_watch = nullptr;
}

void* XmlAllocationWatch::Watched(void* memory)
{
    // The null still goes back to libxml2, which fails the allocation as it would have without the
    // watch.
    if (!memory)
        g_watch->m_stop.Stop(XmlOutcome::NoMemory);
    return memory;
}

void* XmlAllocationWatch::Malloc(std::size_t size)
{
    return Watched(g_watch->m_malloc(size));
}

void* XmlAllocationWatch::MallocAtomic(std::size_t size)
{
    return Watched(g_watch->m_mallocAtomic(size));
}

void* XmlAllocationWatch::Realloc(void* memory, std::size_t size)
{
    return Watched(g_watch->m_realloc(memory, size));
}

char* XmlAllocationWatch::Strdup(const char* text)
{
    return static_cast<char*>(Watched(g_watch->m_strdup(text)));
}
} // namespace ZANRET

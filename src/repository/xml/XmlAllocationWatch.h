#pragma once
// Watches libxml2's allocations while it lives. libxml2 reports some allocations that fail as errors
// of the text (a start tag without its end, say), and some not at all; a load that runs out of memory
// is told apart from a malformed document by this instead. One load runs at a time, on the calling
// thread: the allocation functions are libxml2's globals.

#include <libxml/xmlmemory.h>

#include <cstddef>

namespace ZANRET
{
class XmlAllocationWatch
{
public:
    XmlAllocationWatch();
    ~XmlAllocationWatch();
    XmlAllocationWatch(const XmlAllocationWatch&) = delete;
    XmlAllocationWatch& operator=(const XmlAllocationWatch&) = delete;

    // True once an allocation of libxml2 failed.
    bool Failed() const { return m_failed; }

private:
    static void* Malloc(std::size_t size);
    static void* MallocAtomic(std::size_t size);
    static void* Realloc(void* memory, std::size_t size);
    static char* Strdup(const char* text);
    static void* Watched(void* memory);

    xmlFreeFunc m_free = nullptr;
    xmlMallocFunc m_malloc = nullptr;
    xmlMallocFunc m_mallocAtomic = nullptr;
    xmlReallocFunc m_realloc = nullptr;
    xmlStrdupFunc m_strdup = nullptr;
    bool m_failed = false;
};
} // namespace ZANRET

#pragma once
// Watches libxml2's allocations while it lives, and stops the load when one fails. libxml2 reports some
// allocations that fail as errors of the text (a start tag without its end, say), and some not at
// all; a load that runs out of memory is told apart from a malformed document by this instead. One
// load runs at a time, on the calling thread: the allocation functions are libxml2's globals.

#include "repository/xml/XmlLoadStop.h"

#include <libxml/xmlmemory.h>

#include <cstddef>

namespace ZANRET
{
class XmlAllocationWatch
{
public:
    // The load's stop must outlive the watch.
    explicit XmlAllocationWatch(XmlLoadStop& stop);
    ~XmlAllocationWatch();
    XmlAllocationWatch(const XmlAllocationWatch&) = delete;
    XmlAllocationWatch& operator=(const XmlAllocationWatch&) = delete;

private:
    static void* Malloc(std::size_t size);
    static void* MallocAtomic(std::size_t size);
    static void* Realloc(void* memory, std::size_t size);
    static char* Strdup(const char* text);
    static void* Watched(void* memory);

    XmlLoadStop& m_stop;
    xmlFreeFunc m_free = nullptr;
    xmlMallocFunc m_malloc = nullptr;
    xmlMallocFunc m_mallocAtomic = nullptr;
    xmlReallocFunc m_realloc = nullptr;
    xmlStrdupFunc m_strdup = nullptr;
};
} // namespace ZANRET

#pragma once
// A catalogue that costs the reader steps, not bytes: one attribute holds many references to an
// entity nested some levels deep, each level a number of references to the one below and the lowest
// empty, unless a leaf text is given. A long comment before it only makes the file larger. Its plain
// twin is the same bytes with every reference in the attribute replaced by blanks.

#include <cstddef>
#include <string>

namespace EntityCatalogue
{
inline std::string Text(int levels, int references, std::size_t commentBytes, bool plainTwin,
                        int referencesPerLevel = 10, const std::string& leaf = "")
{
    std::string text =
        "<!DOCTYPE zanret [<!--" + std::string(commentBytes, 'c') + "--><!ENTITY e0 \"" + leaf + "\">";
    for (int level = 1; level <= levels; ++level)
    {
        text += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < referencesPerLevel; ++i)
            text += "&e" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    const std::string reference = "&e" + std::to_string(levels) + ";";
    text += "]>\n<zanret><character id=\"c1\" name=\"C";
    for (int i = 0; i < references; ++i)
        text += plainTwin ? std::string(reference.size(), ' ') : reference;
    return text + "\" folder=\"anna\"/></zanret>\n";
}
} // namespace EntityCatalogue

/*
 * Turns tab settings into values that indentation can use.
 */
#include "editor_settings.h"

namespace idemain {

std::string MakeIndentUnit(bool useTabs, int tabSize)
{
    if (useTabs)
        return "\t";
    // A negative size must not reach the cast, which would make it a huge count.
    return std::string(tabSize > 0 ? static_cast<std::size_t>(tabSize) : 0, ' ');
}

int UsableTabSize(int stored) { return stored >= 0 && stored <= kWidestTabSize ? stored : 2; }

}  // namespace idemain

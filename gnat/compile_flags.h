// The switch text of a GNAT tool run, from the compiler options.
#pragma once

#include <string>

namespace gnat {

// The nine compiler options as the Options dialog shows them.
struct CompilerOptions {
    int Optimisation = 0;  // selection index: 0 "None" to 3 "High", -1 nothing selected
    bool DebugInfo = false;
    bool Recompile = false;
    bool SuppressOverflow = false;  // "Suppress overflow checks": the one inverted box
    bool NoChecks = false;
    bool Ada83 = false;
    bool Inlining = false;
    bool Assertions = false;
    bool Warnings = false;

    bool operator==(const CompilerOptions&) const = default;
};

// The switches for options in their fixed order (-O, -g, -f, then one -gnat
// switch with every letter run together), each followed by one blank; empty
// when no switch applies. The default options give "-gnato ".
std::string CompileFlags(const CompilerOptions& options);

}  // namespace gnat

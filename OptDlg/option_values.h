// The reformatter and compiler choices of the Options dialog as plain
// values. They live for one run of the program and are never stored; the
// commands that use them ask the dialog for them at the moment of use.
#pragma once

namespace optdlg {

struct ReformatChoices {
    // The entry of the identifier-style list: 0 Mixed_Case, 1 UPPER_CASE,
    // 2 lower_case, 3 (No change); -1 when the field holds typed text that
    // is no entry.
    int identStyle = 0;
    // Mixed_Case keeps the capital letters it does not make itself.
    bool keepCapitals = true;
    bool operator==(const ReformatChoices&) const = default;
};

struct CompilerOptions {
    bool suppressOverflowChecks = false;
    bool suppressRuntimeChecks = false;
    bool recompileEverything = false;
    bool debugInformation = false;
    bool ada83 = false;
    bool inlining = false;
    bool assertions = false;
    bool warningsAsErrors = false;
    // The entry of the optimisation list: 0 None, 1 Low, 2 Medium, 3 High.
    int optimisation = 0;
    bool operator==(const CompilerOptions&) const = default;
};

}  // namespace optdlg

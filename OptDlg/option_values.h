// The reformatter and compiler choices of the Options dialog as plain
// values. They live for one run of the program and are never stored; the
// commands that use them ask the dialog for them at the moment of use.
#pragma once

#include "adatools/identifier_style.h"

namespace optdlg {

struct ReformatChoices {
    // The style of the identifier-style list's entry; typed text that is no
    // entry keeps names unchanged.
    adatools::IdentifierStyle identStyle = adatools::styleMixedCase;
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

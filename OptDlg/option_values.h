// The reformatter and compiler choices of the Options dialog as plain
// values. They live for one run of the program and are never stored; the
// commands that use them ask the dialog for them at the moment of use.
#pragma once

#include "adatools/identifier_style.h"
#include "gnat/compile_flags.h"

namespace optdlg {

struct ReformatChoices {
    // The style of the identifier-style list's entry; typed text that is no
    // entry keeps names unchanged.
    adatools::IdentifierStyle identStyle = adatools::styleMixedCase;
    // Mixed_Case keeps the capital letters it does not make itself.
    bool keepCapitals = true;
    bool operator==(const ReformatChoices&) const = default;
};

// The nine compiler options, as the GNAT rules take them.
using CompilerOptions = gnat::CompilerOptions;

}  // namespace optdlg

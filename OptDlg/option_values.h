// The choices of the Options dialog as plain values, which the main window
// holds. The reformatter and compiler choices live for one run of the
// program and are never stored.
#pragma once

#include "adatools/identifier_style.h"
#include "gnat/compile_flags.h"
#include "settings/editor_settings.h"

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

struct OptionValues {
    platform::EditorSettings editor;
    ReformatChoices reformat;
    CompilerOptions compiler;
};

}  // namespace optdlg

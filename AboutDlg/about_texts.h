// The texts of the About box that depend on how the program was built.
#pragma once

#include <QString>

namespace aboutdlg {

// Returns "(version " + version + ")".
QString VersionText(const QString& version);

// Returns the compiler this file was compiled with and its version, from
// the compiler's predefined macros, e.g. "GCC 12.2.0".
QString CompilerText();

// Returns the line on how the program was built, e.g. "Built with GCC 12.2.0
// and Qt 6.4.2". When the Qt library the program runs on is not the one it
// was built with, ", running on Qt " and that version follow.
QString BuiltWithText(const QString& compiler, const QString& builtQt, const QString& runningQt);

}  // namespace aboutdlg

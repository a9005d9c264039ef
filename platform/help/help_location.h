// Where the help pages lie relative to the program.
#pragma once

#include <QString>

namespace platform {

// Returns the full path of the help's contents page for a program whose
// executable is in programDir: programDir/../share/kestrix/help/index.html,
// cleaned. The build tree and an installation share this layout. Only the
// path is computed; whether the file exists is the caller's question.
QString HelpContentsPath(const QString& programDir);

}  // namespace platform

// The help window: the HTML help pages shipped with the program.
#pragma once

#include <QString>

class QTextBrowser;
class QWidget;

namespace platform {

// Shows the help's contents page in the help window, found beside the
// running program (see HelpContentsPath). The window is made at the first
// call, owned by parent, and reused and raised at every later call. When
// the contents page is missing, an error box on parent names the folder
// looked in, and no window is shown.
void ShowHelpContents(QWidget* parent);

// Does the work of ShowHelpContents for a program in programDir. Returns
// the browser of the help window, or nullptr when the contents page is
// missing (after the error box).
QTextBrowser* ShowHelpContentsFrom(QWidget* parent, const QString& programDir);

}  // namespace platform

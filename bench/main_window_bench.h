// The main window on the offscreen platform, shared by the benchmarks that
// work through it: one set of windows for the whole run, files in a folder
// of its own, and the program's main.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace editor {
class TEditChild;
}
namespace idemain {
class TMainForm;
}

namespace bench {

class Windows {
public:
    virtual ~Windows() = default;
    virtual idemain::TMainForm& Form() = 0;
    // The windows' own folder, ending in "/".
    virtual QString Folder() const = 0;
    // The file name in the windows' folder, made to hold bytes; its full name.
    virtual QString WriteFile(const QString& name, const QByteArray& bytes) = 0;
};

// The windows, made at the first call; they live until RunBenchmarks ends.
Windows& TheWindows();

// Closes child, its text taken as saved.
void CloseWithoutQuestions(editor::TEditChild* child);

// Puts child's caret in the middle of its text and the focus in its text.
void CaretToTheMiddle(editor::TEditChild* child);

// Types one "x" into widget, with the events it causes processed.
void TypeKey(QWidget* widget);

// The benchmarks' main: offscreen unless told otherwise, settings in a
// folder of their own, the windows ended before the application.
int RunBenchmarks(int argc, char** argv);

}  // namespace bench

// The Print command of an editor: the print dialog, then one print job per
// copy, each with its pages numbered from 1, every page headed by its number
// and the editor's caption.
#pragma once

#include <functional>

#include <QFont>
#include <QString>

class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace editor {

struct PrintRequest {
    const QPlainTextEdit* edit = nullptr;  // whose lines are printed, in its font
    QString caption;                       // the editor window's caption
    int tabSize = 2;
};

// Prints copies jobs, each on the printer that printerForCopy gives for its
// copy number (from 1). Returns an empty text when every job was printed,
// otherwise what went wrong; the lines and copies after the failure are not
// printed.
QString PrintCopies(const PrintRequest& request, int copies,
                    const std::function<QPrinter&(int copy)>& printerForCopy);

// Prints one job on printer holding copies copies, one after another, each
// starting on a new page numbered 1. Returns what PrintCopies returns.
QString PrintCopiesInOneJob(const PrintRequest& request, int copies, QPrinter& printer);

// The command: runs the print dialog on the program's printer and prints the
// whole text as many times as the dialog asks, reporting a failure in an
// error box. Each copy is a job of its own, except on a printer that writes
// a file: each job would replace the file the one before wrote, so there
// the copies go into the one file one after another.
void PrintMenuClick(QWidget* parent, const PrintRequest& request);

}  // namespace editor

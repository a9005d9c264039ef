#include "print_command.h"

#include <QPageRanges>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>

#include "busy_cursor.h"
#include "dialogs.h"
#include "line_printer.h"
#include "message_dlg.h"
#include "print_layout.h"
#include "printer.h"
#include "utf16_view.h"

namespace editor {
namespace {

QString FromU16(const std::u16string& text) { return QString::fromStdU16String(text); }

QString PrinterName(const QPrinter& printer)
{
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

// The pages of one copy, on lines at the start of its page 1: every page
// starts with an empty line, its page line and an empty line in the header
// font, then come the text's lines. False when the printer reported an
// error.
bool PrintPages(const PrintRequest& request, platform::LinePrinter& lines)
{
    const QFont headerFont(QStringLiteral("Arial"), 9);
    const QFont bodyFont = request.edit->font();
    lines.SetFont(bodyFont);
    int lastPage = 0;
    for (QTextBlock block = request.edit->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (lines.PageNumber() != lastPage) {
            lastPage = lines.PageNumber();
            lines.SetFont(headerFont);
            if (!lines.WriteLine(QString()) ||
                !lines.WriteLine(FromU16(PageLine(lastPage, platform::Utf16View(request.caption)))) ||
                !lines.WriteLine(QString()))
                return false;
            lines.SetFont(bodyFont);
        }
        if (!lines.WriteLine(FromU16(BodyLine(platform::Utf16View(block.text()), request.tabSize))))
            return false;
    }
    return true;
}

}  // namespace

QString PrintCopiesInOneJob(const PrintRequest& request, int copies, QPrinter& printer)
{
    platform::BusyCursor busy;
    platform::LinePrinter lines(printer);
    if (!lines.Open())
        return QStringLiteral("Cannot print on \"%1\": the printer could not begin the job").arg(PrinterName(printer));
    bool printed = true;
    for (int copy = 1; printed && copy <= copies; ++copy)
        printed = (copy == 1 || lines.BeginCopy()) && PrintPages(request, lines);
    if (printed && lines.Close())
        return {};
    return QStringLiteral("Printing stopped on page %1: the printer \"%2\" reported an error")
        .arg(lines.PageNumber())
        .arg(PrinterName(printer));
}

QString PrintCopies(const PrintRequest& request, int copies,
                    const std::function<QPrinter&(int copy)>& printerForCopy)
{
    for (int copy = 1; copy <= copies; ++copy) {
        const QString error = PrintCopiesInOneJob(request, 1, printerForCopy(copy));
        if (!error.isEmpty())
            return error;
    }
    return {};
}

void PrintMenuClick(QWidget* parent, const PrintRequest& request)
{
    // The job's name in the print queue, and the name the print dialog
    // proposes for printing to a file (hello.pdf for hello.adb).
    platform::SharedPrinter().setDocName(request.caption.section(QLatin1Char('/'), -1));
    if (!platform::RunPrintDialog(parent))
        return;
    QPrinter& printer = platform::SharedPrinter();
    // Each copy is a job of its own, so the printer itself makes one copy of
    // each; and the whole text is printed, whatever page range was chosen.
    const int copies = printer.copyCount();
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    const bool toFile = !printer.outputFileName().isEmpty();
    const QString error = toFile ? PrintCopiesInOneJob(request, copies, printer)
                                 : PrintCopies(request, copies, [&printer](int) -> QPrinter& { return printer; });
    if (!error.isEmpty())
        platform::MessageDlg(error, platform::MsgKind::Error, platform::mbOK);
}

}  // namespace editor

// The common dialogs (open, save, font, printer set-up) behind functions that
// tests can replace, so that a window test never waits on a real dialog.
// Each is parented to the window that asked (see DialogOwner).
#pragma once

#include <functional>
#include <optional>

#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace platform {

// Filters are Qt name filters ("Ada units (*.adb *.ads)"); index 0 is the first.
struct OpenFileRequest {
    QStringList filters;
    QString title;  // empty: the dialog's usual title
};

struct SaveFileRequest {
    QString title;
    QString proposedName;  // a bare file name, no directory; may be empty
    QString folder;        // the folder the dialog starts in
    QStringList filters;
    int filterIndex = 0;
};

// Returns the full name of an existing file the user chose, or nothing.
std::optional<QString> GetOpenFileName(QWidget* parent, const OpenFileRequest& request);

// Returns the full name the user chose to save under, after the dialog's own
// question when the file exists, or nothing when the user cancelled.
std::optional<QString> GetSaveFileName(QWidget* parent, const SaveFileRequest& request);

// The font that shows text in font's place: the family the font system
// really serves for it (QFontInfo; "Courier" may be served by "Liberation
// Mono"), font's size, and the family's upright style of normal weight.
QFont FontAsShown(const QFont& font);

// Returns the fixed-pitch font the user confirmed, starting from the font
// that initial is shown in (FontAsShown), so that the dialog opens on what
// the user sees and OK without a change keeps it.
std::optional<QFont> GetFixedFont(QWidget* parent, const QFont& initial);

// Runs the printer set-up dialog on the program's one printer.
void RunPrinterSetup(QWidget* parent);

// Runs the print dialog on the program's one printer; false when the user
// cancelled.
bool RunPrintDialog(QWidget* parent);

// Asks for a line number from 1 to lineCount, starting at current; nothing
// when the user cancelled.
std::optional<int> GetLineNumber(QWidget* parent, int current, int lineCount);

// Asks the user to pick one of items (at least two), the first offered;
// the index picked, or nothing when the user cancelled.
struct ChoiceRequest {
    QString title;
    QString label;
    QStringList items;
};
std::optional<int> GetChoice(QWidget* parent, const ChoiceRequest& request);

// Replacements; an empty member keeps the real dialog.
struct DialogOverrides {
    std::function<std::optional<QString>(const OpenFileRequest&)> openFile;
    std::function<std::optional<QString>(const SaveFileRequest&)> saveFile;
    std::function<std::optional<QFont>(const QFont&)> font;
    std::function<void()> printerSetup;
    std::function<bool(QPrinter&)> print;
    std::function<std::optional<int>(int current, int lineCount)> lineNumber;
    std::function<std::optional<int>(const ChoiceRequest&)> choice;
};
void SetDialogOverrides(DialogOverrides overrides);

}  // namespace platform

/*
 * Each function here asks the user one question and first looks for a replacement in one shared
 * set of overrides; if there is one, it answers and no dialog is created. Otherwise a Qt dialog
 * runs modally, and the function returns only after it closes. Functions that return an optional
 * give an empty one on cancel, so callers must test it before using the value.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPageSetupDialog>
#include <QInputDialog>
#include <QPrintDialog>

#include "platform/dialog_owner.h"
#include "platform/one_file_dialog.h"
#include "platform/printer.h"

namespace platform {
namespace {

// The static is built on first use, with empty members, so the real dialogs run until
// SetDialogOverrides is called.
DialogOverrides& Overrides()
{
    static DialogOverrides overrides;
    return overrides;
}

}  // namespace

std::optional<QString> GetOpenFileName(QWidget* parent, const OpenFileRequest& request)
{
    if (Overrides().openFile)
        return Overrides().openFile(request);
    OneFileDialog dialog(DialogOwner(parent), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    // front() needs a non-empty list, hence the test.
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.front());
    // Accepting without a file name counts as a cancel, so callers never receive an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().isEmpty())
        return std::nullopt;
    return dialog.ChosenFile();
}

std::optional<QString> GetSaveFileName(QWidget* parent, const SaveFileRequest& request)
{
    if (Overrides().saveFile)
        return Overrides().saveFile(request);
    OneFileDialog dialog(DialogOwner(parent), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // An index outside the list, such as 2 with two filters, is ignored and the dialog keeps its
    // own initial filter.
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex));
    // proposedName carries no directory, so the folder is set separately and the name then offered
    // in it.
    dialog.setDirectory(request.folder);
    dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().isEmpty())
        return std::nullopt;
    return dialog.ChosenFile();
}

namespace {

// The family's upright style of normal weight ("Regular", "Book" ...), or
// an empty name when it has none.
QString RegularStyleOf(const QString& family)
{
    // The first style that is both upright and of normal weight wins, in the order the font
    // database lists them.
    for (const QString& style : QFontDatabase::styles(family)) {
        if (!QFontDatabase::italic(family, style) && QFontDatabase::weight(family, style) == QFont::Normal)
            return style;
    }
    return {};
}

}  // namespace

QFont FontAsShown(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    QFont shown(family);
    // pointSizeF is -1 for a font sized in pixels; shown then keeps the default size.
    if (font.pointSizeF() > 0)
        shown.setPointSizeF(font.pointSizeF());
    // If no regular style was found this name is empty, and the style and weight set below make
    // the choice alone.
    shown.setStyleName(RegularStyleOf(family));
    shown.setStyle(QFont::StyleNormal);
    shown.setWeight(QFont::Normal);
    shown.setFixedPitch(font.fixedPitch());
    return shown;
}

std::optional<QFont> GetFixedFont(QWidget* parent, const QFont& initial)
{
    // Worked out before the override test, so that a replacement gets the same starting font as
    // the real dialog.
    const QFont shown = FontAsShown(initial);
    if (Overrides().font)
        return Overrides().font(shown);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, shown, DialogOwner(parent), QString(), QFontDialog::MonospacedFonts);
    if (!ok)
        return std::nullopt;
    return font;
}

void RunPrinterSetup(QWidget* parent)
{
    if (Overrides().printerSetup) {
        Overrides().printerSetup();
        return;
    }
    // The dialog changes the shared printer itself, so RunPrintDialog later starts from these
    // settings.
    QPageSetupDialog dialog(&SharedPrinter(), DialogOwner(parent));
    dialog.exec();
}

bool RunPrintDialog(QWidget* parent)
{
    if (Overrides().print)
        return Overrides().print(SharedPrinter());
    QPrintDialog dialog(&SharedPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}

// Replaces the whole set, not single members; passing a default DialogOverrides brings all the
// real dialogs back.
void SetDialogOverrides(DialogOverrides overrides) { Overrides() = std::move(overrides); }

std::optional<int> GetLineNumber(QWidget* parent, int current, int lineCount)
{
    if (Overrides().lineNumber)
        return Overrides().lineNumber(current, lineCount);
    bool ok = false;
    // The input is limited to 1 through lineCount in steps of 1, so an accepted line is in range
    // as long as lineCount is at least 1.
    const int line = QInputDialog::getInt(parent, QStringLiteral("Go to Line"),
                                          QStringLiteral("Line number (1 - %1):").arg(lineCount), current, 1,
                                          lineCount, 1, &ok);
    if (!ok)
        return std::nullopt;
    return line;
}

// Note: not editable, so that only a listed item can be picked.
std::optional<int> GetChoice(QWidget* parent, const ChoiceRequest& request)
{
    if (Overrides().choice)
        return Overrides().choice(request);
    bool ok = false;
    const QString picked =
        QInputDialog::getItem(DialogOwner(parent), request.title, request.label, request.items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // The dialog returns text, which is turned back into a position: "b" from {"a", "b"} gives 1.
    // The items must differ, as indexOf stops at the first match.
    return int(request.items.indexOf(picked));
}

}  // namespace platform

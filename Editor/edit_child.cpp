#include "Editor/edit_child.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "Editor/editor_host.h"
#include "Editor/editor_text.h"
#include "Editor/find_dialogs.h"
#include "Editor/find_replace.h"
#include "Editor/print_command.h"
#include "Editor/replace_changed_lines.h"
#include "Editor/save_rules.h"
#include "Editor/source_edit.h"
#include "adatools/body_generator.h"
#include "adatools/unit_filename.h"
#include "gnat/caret_walk.h"
#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "platform/memory_guard.h"
#include "platform/message_dlg.h"
#include "platform/utf16_view.h"
#include "settings/editor_settings.h"

namespace editor {
namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

const QStringList kSaveFilters = {
    QStringLiteral("Ada bodies (*.adb *.ADB)"),
    QStringLiteral("Ada specifications (*.ads *.ADS)"),
};

}  // namespace

TEditChild::TEditChild(EditorHost& host, QWidget* parent) : QMdiSubWindow(parent), MainMenu(this), host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("EditChild"));
    Edit = new SourceEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->installEventFilter(this);
    search_ = std::make_unique<FindReplace>(*Edit);
    connect(search_.get(), &FindReplace::DialogPressed, this, &TEditChild::BringToFront);
    setWidget(Edit);
    connect(Edit, &QPlainTextEdit::cursorPositionChanged, this, &TEditChild::ReportCaret);
    resize(kNewSize);
    SetFont(host_.SharedEditorSettings().font);
    ConnectMenus();
    setFocusProxy(Edit);
}

TEditChild::~TEditChild() = default;

void TEditChild::ConnectMenus()
{
    platform::ForwardFileCommands(MainMenu, host_);
    connect(MainMenu.SaveMenu, &QAction::triggered, this, [this] { SaveMenuClick(); });
    connect(MainMenu.SaveAsMenu, &QAction::triggered, this, [this] { SaveAsMenuClick(); });
    connect(MainMenu.CloseMenu, &QAction::triggered, this, &QWidget::close);
    MainMenu.TakeCloseKeysFrom(*this);
    connect(MainMenu.PrintMenu, &QAction::triggered, this, &TEditChild::PrintMenuClick);
    connect(MainMenu.UndoMenu, &QAction::triggered, this, &TEditChild::UndoMenuClick);
    connect(MainMenu.RedoMenu, &QAction::triggered, this, &TEditChild::RedoMenuClick);
    connect(MainMenu.CutMenu, &QAction::triggered, this, &TEditChild::CutMenuClick);
    connect(MainMenu.CopyMenu, &QAction::triggered, this, &TEditChild::CopyMenuClick);
    connect(MainMenu.PasteMenu, &QAction::triggered, this, &TEditChild::PasteMenuClick);
    connect(MainMenu.FindMenu, &QAction::triggered, this, &TEditChild::FindMenuClick);
    connect(MainMenu.FindAgainMenu, &QAction::triggered, this, &TEditChild::FindAgainMenuClick);
    connect(MainMenu.ReplaceMenu, &QAction::triggered, this, &TEditChild::ReplaceMenuClick);
    connect(MainMenu.GoToLineMenu, &QAction::triggered, this, &TEditChild::GoToLineMenuClick);
}

// Note: the dialogs of an editor stay open when another editor is
// activated; a press in them acts on their own editor, which comes to the
// front first rather than changing a text out of sight.
void TEditChild::BringToFront()
{
    if (isMinimized())
        showNormal();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

// Note: the editing keys follow the tab size and UseTabs of the moment, which
// the Options dialog may have changed since the editor was made.
bool TEditChild::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const platform::EditorSettings& settings = host_.SharedEditorSettings();
        Edit->SetKeySettings({settings.tabSize, settings.useTabs});
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TEditChild::ReportCaret()
{
    const CaretPlace place = Edit->FindPos();
    const QString line = Edit->document()->findBlockByNumber(place.line).text();
    emit CaretMoved(place.line + 1, gnat::ReportedColumn(platform::Utf16View(line), place.column));
}

void TEditChild::LoadContents(const platform::TextFileContents& contents)
{
    Edit->setPlainText(contents.text);
    TakeVersion(contents);
}

void TEditChild::TakeVersion(const platform::TextFileContents& contents)
{
    format_ = contents.format;
    disk_.Read(contents);
    Edit->document()->setModified(false);
    loadedRevision_ = Edit->document()->revision();
    const bool readOnly = HoldsCharactersTheEditorCannotKeep(contents.text);
    SetReadOnly(readOnly);
    if (readOnly)
        ExplainReadOnly();
}

void TEditChild::SetReadOnly(bool readOnly)
{
    Edit->setReadOnly(readOnly);
    for (QAction* item : MainMenu.TextChangingItems())
        item->setEnabled(!readOnly);
    search_->ReplaceDialog().SetReplacing(!readOnly);
    host_.ReadOnlyChanged();
}

void TEditChild::ExplainReadOnly()
{
    platform::MessageDlg(QStringLiteral("\"%1\" holds a line or paragraph separator (U+2028, U+2029) or the "
                                        "character U+FDD0 or U+FDD1, which the editor would change; it is shown "
                                        "read-only, so that it stays as it is.")
                             .arg(fileName_),
                         platform::MsgKind::Warning, platform::mbOK);
}

void TEditChild::SetIdentity(const QString& fileName, int childId, QAction* windowItem)
{
    fileName_ = fileName;
    childId_ = childId;
    windowItem_ = windowItem;
}

std::string TEditChild::ToolText() const { return ToolBytes(*Edit); }

void TEditChild::InsertAtCaret(const QString& text)
{
    QTextCursor cursor = Edit->textCursor();
    cursor.insertText(text);
    cursor.setPosition(0);
    Edit->setTextCursor(cursor);
}

// Note: the changed lines are replaced in one edit block, so a single Undo
// brings the author's own layout back, and the lines the reformatter left
// alone keep their layout and colours. The tool text and the reformatted
// bytes are given back before the room for the new text is asked for, and
// the document changes only after that, so running out of memory leaves the
// text as it was.
void TEditChild::Reformat(const adatools::ReformatOptions& options)
{
    if (IsReadOnly()) {
        ExplainReadOnly();
        return;
    }
    platform::RunOrReportNoMemory(QStringLiteral("reformat \"%1\"").arg(windowTitle()), [&] {
        platform::BusyCursor busy;
        if (const std::optional<QString> text = ReformattedText(options)) {
            platform::RequireFreeMemory(platform::DocumentFootprint(*text));
            ReplaceChangedLines(*Edit, *text);
        }
        Edit->setTextCursor(QTextCursor(Edit->document()));
    });
}

// Note: a text already formatted comes back byte for byte, and then is
// neither read back nor compared with the editor's line by line.
std::optional<QString> TEditChild::ReformattedText(const adatools::ReformatOptions& options)
{
    const std::string text = ToolText();
    const std::string formatted = adatools::ReformatText(lexer_, text, options);
    if (formatted == text)
        return std::nullopt;
    return FromToolBytes(formatted);
}

std::optional<QString> TEditChild::GenerateBody(const std::string& indentUnit)
{
    std::optional<QString> body;
    platform::RunOrReportNoMemory(QStringLiteral("generate the body of \"%1\"").arg(windowTitle()),
                                  [&] { body = BodyText(indentUnit); });
    return body;
}

// The room is asked for here, so that the new editor the body goes to can
// take it.
std::optional<QString> TEditChild::BodyText(const std::string& indentUnit)
{
    const std::string text = ToolText();
    const std::string inferred = adatools::GetFilename(lexer_, text);
    if (inferred.empty() || inferred.back() != 's') {
        platform::MessageDlg(ToQString(adatools::kNotASpecificationMessage), platform::MsgKind::Error,
                             platform::mbOK);
        return std::nullopt;
    }
    platform::BusyCursor busy;
    const adatools::GeneratedBody generated = adatools::GenerateBodyText(lexer_, text, indentUnit);
    if (generated.outcome != adatools::BodyOutcome::Generated) {
        platform::MessageDlg(ToQString(adatools::kNoBodyNeededMessage), platform::MsgKind::Information,
                             platform::mbOK);
        return std::nullopt;
    }
    QString body = FromToolBytes(generated.body);
    platform::RequireFreeMemory(platform::DocumentFootprint(body));
    return body;
}

void TEditChild::SetFont(const QFont& font)
{
    Edit->setFont(font);
    // Note: a tab size of 0 would put every tab stop at the left edge; one
    // column keeps TAB characters visible instead.
    const qreal columnWidth = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    Edit->setTabStopDistance(columnWidth * std::max(1, host_.SharedEditorSettings().tabSize));
    Edit->viewport()->update();
}

std::string TEditChild::InferredFileName() { return adatools::GetFilename(lexer_, ToolText()); }

bool TEditChild::NeedsSaving()
{
    if (!Edit->document()->isModified())
        return false;
    if (const auto warning = SaveWarning(fileName_.toStdString(), InferredFileName()))
        platform::MessageDlg(QString::fromStdString(*warning), platform::MsgKind::Warning, platform::mbOK);
    return true;
}

bool TEditChild::SaveMenuClick()
{
    if (!NeedsSaving())
        return true;
    if (SaveNeedsNewName(fileName_.toStdString(), InferredFileName()))
        return SaveAsMenuClick();
    if (!MaySaveOverDisk() || !WriteTo(fileName_))
        return false;
    host_.ResetLastBuilt();
    return true;
}

bool TEditChild::SaveAsMenuClick()
{
    host_.ResetLastBuilt();
    platform::SaveFileRequest request;
    request.title = QStringLiteral("Save ") + windowTitle();
    const std::string proposed = InferredFileName();
    request.proposedName = QString::fromStdString(proposed);
    request.filters = kSaveFilters;
    request.filterIndex = SaveFilterIndex(proposed);
    request.folder = QString::fromStdString(SaveAsFolder(fileName_.toStdString(), host_.MostRecentFile().toStdString(),
                                                         QDir::currentPath().toStdString()));
    const auto path = platform::GetSaveFileName(this, request);
    if (!path)
        return true;
    if (!WriteTo(*path))
        return false;
    fileName_ = *path;
    setWindowTitle(*path);
    host_.RetitleWindowItem(windowItem_, *path);
    host_.AddToMRU(*path);
    // Note: only the recent-file items are copied here; the commands an
    // active editor enables stay as they are, since Save All may save an
    // editor that is not the active one.
    MainMenu.CopyRecentItems(host_.MainFileEditMenus());
    return true;
}

QByteArray TEditChild::BytesToWrite() const
{
    if (Edit->document()->revision() == loadedRevision_)
        return disk_.Bytes();
    return format_.Encode(EditorText(*Edit));
}

bool TEditChild::WriteTo(const QString& path)
{
    const QByteArray bytes = BytesToWrite();
    const QString error = platform::WriteFileAtomically(path, bytes);
    if (!error.isEmpty()) {
        platform::MessageDlg(QStringLiteral("Cannot save file \"%1\": %2").arg(path, error), platform::MsgKind::Error,
                             platform::mbOK);
        return false;
    }
    disk_.Written(path, bytes);
    loadedRevision_ = Edit->document()->revision();
    Edit->document()->setModified(false);
    return true;
}

void TEditChild::OnActivate() { MainMenu.CopyRecentItems(host_.MainFileEditMenus()); }

bool TEditChild::OnCloseQuery()
{
    if (!NeedsSaving())
        return true;
    const auto answer = platform::MessageDlg(QString::fromStdString(CloseQuestion(windowTitle().toStdString())),
                                             platform::MsgKind::Confirmation, platform::mbYesNoCancel);
    switch (answer) {
    // Note: Yes closes the window only once the text is in a file. A Save As
    // dialog cancelled here keeps the window open with its text, as a failed
    // write does, rather than throwing away what the user asked to keep.
    case platform::MsgResult::Yes: return SaveMenuClick() && !Edit->document()->isModified();
    case platform::MsgResult::No: return true;
    default: return false;
    }
}

void TEditChild::closeEvent(QCloseEvent* event)
{
    if (!OnCloseQuery()) {
        event->ignore();
        return;
    }
    OnClose();
    QMdiSubWindow::closeEvent(event);
}

void TEditChild::OnClose()
{
    host_.RemoveFromWindowMenu(windowItem_);
    host_.CloseChild();
}

// Note: the control's own undo and redo change a read-only text too.
void TEditChild::UndoMenuClick()
{
    if (!IsReadOnly())
        Edit->undo();
}

void TEditChild::RedoMenuClick()
{
    if (!IsReadOnly())
        Edit->redo();
}

void TEditChild::CutMenuClick() { Edit->cut(); }
void TEditChild::CopyMenuClick() { Edit->copy(); }
void TEditChild::PasteMenuClick() { Edit->paste(); }
void TEditChild::FindMenuClick() { search_->FindMenuClick(); }
void TEditChild::FindAgainMenuClick() { search_->FindAgainMenuClick(); }
void TEditChild::ReplaceMenuClick() { search_->ReplaceMenuClick(); }

void TEditChild::PrintMenuClick()
{
    editor::PrintMenuClick(this, {Edit, windowTitle(), host_.SharedEditorSettings().tabSize});
}

void TEditChild::GoToLineMenuClick()
{
    const int lines = Edit->document()->blockCount();
    if (const std::optional<int> line = platform::GetLineNumber(this, Edit->FindPos().line + 1, lines))
        GoToLine(*line);
}

void TEditChild::GoToLine(int line)
{
    const int lines = Edit->document()->blockCount();
    const QTextBlock block = Edit->document()->findBlockByNumber(std::clamp(line, 1, lines) - 1);
    QTextCursor cursor(block);
    Edit->setTextCursor(cursor);
    Edit->ensureCursorVisible();
    Edit->setFocus();
}

}  // namespace editor

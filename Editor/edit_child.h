// An editor window: one Ada source file in a plain-text control, with its own
// File and Edit menus, its file format and its lexer state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QMdiSubWindow>

#include "adatools/lexer.h"
#include "adatools/reformatter.h"
#include "Editor/file_on_disk.h"
#include "Editor/source_edit.h"
#include "menus/file_edit_menus.h"
#include "textfile/text_file.h"

namespace editor {

class EditorHost;
class FindReplace;

class TEditChild : public QMdiSubWindow {
    Q_OBJECT

public:
    // Creates an empty, untitled editor with host's font; the host then gives
    // it its caption and, through SetIdentity, its file, number and Window
    // entry.
    explicit TEditChild(EditorHost& host, QWidget* parent = nullptr);
    ~TEditChild() override;

    // The size a new editor window gets.
    static constexpr QSize kNewSize{435, 300};

    SourceEdit* Edit;
    platform::FileEditMenus MainMenu;

    // The file's full name (empty while untitled), the number the host gave
    // the editor, and its entry in the host's Window list.
    void SetIdentity(const QString& fileName, int childId, QAction* windowItem);
    const QString& FileName() const { return fileName_; }
    int ChildId() const { return childId_; }
    QAction* WindowItem() const { return windowItem_; }
    // Find and Replace on this editor's text: its two dialogs and the
    // search state that ties a Find Next to the Replace after it.
    FindReplace& Search() { return *search_; }

    // The lexer state every Ada tool working on this text is given.
    adatools::Lexer& Lexer() { return lexer_; }

    // Puts the file read into the control, unmodified, remembering its format
    // and bytes so that saving an unedited text writes them back unchanged.
    // A text with characters the control cannot keep is made read-only, with
    // a message that says why.
    void LoadContents(const platform::TextFileContents& contents);
    const platform::TextFileFormat& Format() const { return format_; }
    // A read-only editor refuses every change to its text: the control takes
    // no typing, the commands that would change it are greyed out (Undo,
    // Redo, Cut, Paste, Replace, and Replace and Replace All in its replace
    // dialog), and Reformat says why; so saving writes the bytes read.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return Edit->isReadOnly(); }

    // Compares the file on disk with the version this editor last read or
    // wrote. Another version is reloaded at once when the text is
    // unmodified, keeping the caret's line, as one step that Undo takes
    // back; when it is modified and mayAsk, the user is asked whether to
    // reload it and lose the changes, once for each version found. A file
    // gone is said once when mayAsk, and leaves the editor modified, so
    // that Save writes it again. An untitled editor has nothing to check.
    void CheckFileOnDisk(bool mayAsk);

    // The text as the Ada tools take it (see editor_text.h).
    std::string ToolText() const;
    // Inserts text at the caret and puts the caret at the top.
    void InsertAtCaret(const QString& text);

    // Tools > Reformat: the text reformatted with options, replacing only the
    // lines that changed, as one step that Undo reverts, the caret at the
    // top; when memory runs out, a message and the text as it was.
    void Reformat(const adatools::ReformatOptions& options);
    // Tools > Generate body: the package body of the specification this
    // editor holds, indented by indentUnit. Nothing, after a message box,
    // when the text is no package specification or declares nothing that
    // needs a body, or when memory runs out (the room for the body in a new
    // editor included).
    std::optional<QString> GenerateBody(const std::string& indentUnit);

    void SetFont(const QFont& font);
    // True when the text is modified; warns first when the file name does not
    // fit the unit in the text.
    bool NeedsSaving();
    // Each returns false only when the text did not reach the file: a write
    // failed (after its error box), or the user would not save over a file
    // that changed on disk since this editor read or wrote it. A caller
    // that is closing or saving all then stops.
    bool SaveMenuClick();
    bool SaveAsMenuClick();
    // Copies the main window's recent-file items into this editor's File menu.
    void OnActivate();
    // Asks whether to save modified text; false keeps the window open: the
    // user cancelled, or the text to be saved did not reach a file.
    bool OnCloseQuery();

    void UndoMenuClick();
    void RedoMenuClick();
    void CutMenuClick();
    void CopyMenuClick();
    void PasteMenuClick();
    // The whole text printed after the print dialog, one job per copy; a
    // printer error ends the command with a message box.
    void PrintMenuClick();
    void FindMenuClick();
    void FindAgainMenuClick();
    void ReplaceMenuClick();
    // Asks for a line number and puts the caret at the start of that line;
    // a number beyond either end goes to the first or the last line.
    void GoToLineMenuClick();
    // Puts the caret at the start of line (1-based), held to the text's lines,
    // and gives the text the focus.
    void GoToLine(int line);

    // Emits CaretMoved for the caret where it stands.
    void ReportCaret();

signals:
    // The caret moved: its line and column, both 1-based, the column as the
    // compiler counts it (TAB stops every 8 columns), so that it agrees
    // with the compiler's messages.
    void CaretMoved(int line, int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectMenus();
    // Makes this the active editor, restored when minimized: a search or
    // replacement from its dialogs then shows where it is made.
    void BringToFront();
    std::optional<QString> BodyText(const std::string& indentUnit);
    // The text reformatted, or nothing when reformatting changes nothing.
    std::optional<QString> ReformattedText(const adatools::ReformatOptions& options);
    void OnClose();
    void ExplainReadOnly();
    bool WriteTo(const QString& path);
    // True unless the file changed on disk and the user will not save over it.
    bool MaySaveOverDisk();
    // The version read (by Open or a reload) becomes the one the editor
    // holds: unmodified, read-only when the control cannot keep its text.
    void TakeVersion(const platform::TextFileContents& contents);
    void ReloadFromDisk();
    void OnChangedOnDisk(bool mayAsk);
    void OnMissingFromDisk(bool mayAsk);
    QByteArray BytesToWrite() const;
    std::string InferredFileName();

    EditorHost& host_;
    std::unique_ptr<FindReplace> search_;
    QString fileName_;
    int childId_ = 0;
    QAction* windowItem_ = nullptr;
    adatools::Lexer lexer_;
    platform::TextFileFormat format_;
    // The version of the file last read or written: its stamp, and its
    // bytes, which an unedited text is saved as.
    FileOnDisk disk_;
    int loadedRevision_ = -1;
    bool checkingDisk_ = false;
};

}  // namespace editor

// The Tools and Help commands: Reformat, Generate body, Options, help and
// the About box.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "body_generator.h"
#include "busy_cursor.h"
#include "edit_child.h"
#include "editor_settings.h"
#include "editor_text.h"
#include "help_window.h"
#include "main_form.h"
#include "message_dlg.h"
#include "options_dialog.h"
#include "reformatter.h"
#include "settings_values.h"
#include "unit_filename.h"

namespace idemain {
namespace {

// The view need not end in a zero byte, so its length goes along with its data.
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// Note: the whole text is replaced in one edit block, so a single Undo
// brings the author's own layout back.
void TMainForm::ReformatMenuClick()
{
    editor::TEditChild* child = ActiveEditor();
    if (!child)
        return;
    platform::BusyCursor busy;
    adatools::ReformatOptions options;
    options.indentUnit = IndentUnit;
    options.identStyle = adatools::IdentifierStyleAt(Options->IdentStyleIndex());
    options.keepCapitals = Options->KeepCapitals->isChecked();
    const std::string result = adatools::ReformatText(child->Lexer(), child->ToolText(), options);
    child->ReplaceWholeText(editor::FromToolBytes(result));
}

void TMainForm::GenerateBodyMenuClick()
{
    editor::TEditChild* child = ActiveEditor();
    if (!child)
        return;
    // One copy of the text serves both the name check and the generator, so the two judge the same
    // source.
    const std::string text = child->ToolText();
    const std::string inferred = adatools::GetFilename(child->Lexer(), text);
    // The last letter of the inferred name tells a specification from a body: stack.ads goes on,
    // while stack.adb gets the message and leaves. The empty test must come first, since back() on
    // an empty string is undefined.
    if (inferred.empty() || inferred.back() != 's') {
        platform::MessageDlg(ToQString(adatools::kNotASpecificationMessage), platform::MsgKind::Error,
                             platform::mbOK);
        return;
    }
    platform::BusyCursor busy;
    const adatools::GeneratedBody generated = adatools::GenerateBodyText(child->Lexer(), text, IndentUnit);
    if (generated.outcome != adatools::BodyOutcome::Generated) {
        platform::MessageDlg(ToQString(adatools::kNoBodyNeededMessage), platform::MsgKind::Information,
                             platform::mbOK);
        return;
    }
    const QString body = editor::FromToolBytes(generated.body);
    NewMenuClick();
    // The editor is asked for again because child still points to the specification's; if none is
    // active, the body is dropped without a message.
    if (editor::TEditChild* bodyEditor = ActiveEditor())
        bodyEditor->InsertAtCaret(body);
}

void TMainForm::OptionsMenuClick()
{
    Options->SetEditorSettings(TabSize, UseTabs, EditorFont);
    // Cancelling returns before any member is assigned, so the settings stay as they were.
    if (Options->exec() != QDialog::Accepted)
        return;
    UseTabs = Options->UseTabs->isChecked();
    // Text that gives no number keeps the former size. IndentUnit is made after both values are
    // read, because reformatting and body generation indent with it.
    TabSize = platform::ParseWholeNumber(Options->TabEdit->text().toStdString()).value_or(TabSize);
    IndentUnit = MakeIndentUnit(UseTabs, TabSize);
    if (Options->FontChanged) {
        EditorFont = Options->ChosenFont;
        EditorFont.setFixedPitch(true);
        for (editor::TEditChild* child : Editors())
            child->SetFont(EditorFont);
    }
    // Runs on every accepted dialog, whether or not a value has changed.
    LastBuiltId = 0;
}

void TMainForm::HelpIndexMenuClick() { platform::ShowHelpContents(this); }

void TMainForm::HelpAboutMenuClick()
{
    if (About)
        About->exec();
}

}  // namespace idemain

// Tools > Reformat and Tools > Generate body, run from the menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "OptDlg/options_dialog.h"
#include "adatools/body_generator.h"
#include "adatools/reformatter.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/gui/modal.h"

namespace guitest {
namespace {

using ToolsCommandsTest = MainFormTest;

// Laid out badly on purpose, so that the reformatter has something to change. Its six lines
// repeated 400 times give the long text of 2400 lines.
const QByteArray kMessy = "procedure demo is\n      X : integer := 0;\nbegin\nif x > 5 then x := 1;\nend if;\nend demo;\n";
// Declares two subprograms, so the generator has bodies to write.
const QByteArray kSpec =
    "package Stacks is\n   procedure Push (X : Integer);\n   function Top return Integer;\nend Stacks;\n";

// A short text, and one whose changed lines are too many for the shortest
// edit script and are matched up by the quicker walk.
TEST_F(ToolsCommandsTest, ReformatReplacesTheTextAndOneUndoBringsItBack)
{
    Start();
    // The reformatter's choices last through Cancel too.
    WhenModal([this](QWidget*) {
        Form().Options().findChild<QComboBox*>("IdentStyle")->setCurrentIndex(1);  // UPPER_CASE
        Form().Options().reject();
    });
    // The handler is registered before this trigger because the dialog is modal, and the lambda is
    // what closes it again.
    Form().Frame().OptionsMenu->trigger();
    // The expected text comes from calling the reformatter directly with the same choices. The
    // test so covers the menu command and how it edits the document, not the layout rules
    // themselves.
    adatools::Lexer lexer;
    adatools::ReformatOptions options;
    options.indentUnit = Form().SharedEditorSettings().IndentUnit();
    options.identStyle = adatools::styleUpperCase;
    options.keepCapitals = true;
    for (const QByteArray& messy : {kMessy, kMessy.repeated(400)}) {
        SCOPED_TRACE(messy.size());
        editor::TEditChild* child = Form().Children().OpenChild(WriteFile("demo.adb", messy));
        const std::string expected = adatools::ReformatText(lexer, messy.toStdString(), options);
        // With equal texts the modified flag and the undo below would have nothing to show, so the
        // test stops here.
        ASSERT_NE(expected, messy.toStdString()) << "the case must change something";

        Form().Frame().ReformatMenu->trigger();
        EXPECT_EQ(TextOf(child).toStdString(), expected);
        EXPECT_TRUE(child->Edit->document()->isModified());
        EXPECT_EQ(child->Edit->textCursor().position(), 0);
        EXPECT_FALSE(child->Edit->textCursor().hasSelection());

        // A single trigger has to bring back the whole text, so the replacement must enter the
        // undo history as one step however many lines it changes.
        child->MainMenu.UndoMenu->trigger();
        EXPECT_EQ(TextOf(child), QString::fromUtf8(messy));
        // A QTextDocument drops its modified flag when undo returns it to the state last marked as
        // unmodified, so this also shows that the load left a clean state to return to.
        EXPECT_FALSE(child->Edit->document()->isModified());
        // The next round writes and opens demo.adb again, so this round's editor is closed first.
        // The undo has left it unmodified.
        child->close();
    }
}

// A text that is already formatted is left as it is: no undo step, not
// modified, and the caret goes to the start as after any Reformat.
TEST_F(ToolsCommandsTest, ReformatOfAFormattedTextChangesNothing)
{
    Start();
    // The first Reformat supplies the formatted text, so the test needs no layout of its own and
    // the second one must reproduce its input exactly.
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("demo.adb", kMessy));
    Form().Frame().ReformatMenu->trigger();
    const QString formatted = TextOf(child);
    ASSERT_NE(formatted, QString::fromUtf8(kMessy));
    QTextDocument* document = child->Edit->document();
    // The first Reformat left an undo step and the modified flag. Both are cleared so that what
    // the checks below find comes from the second one alone.
    document->clearUndoRedoStacks();
    document->setModified(false);
    // The caret starts away from 0, or its move to the start could not be seen.
    QTextCursor caret(document);
    caret.setPosition(5);
    child->Edit->setTextCursor(caret);

    Form().Frame().ReformatMenu->trigger();
    EXPECT_EQ(TextOf(child), formatted);
    EXPECT_FALSE(document->isModified());
    EXPECT_FALSE(document->isUndoAvailable());
    EXPECT_EQ(child->Edit->textCursor().position(), 0);
}

// The file holds the single byte E9, which before a quote is not valid UTF-8, so the accented
// letter appears only if the file is read as Latin-1. The inserted euro sign then makes the text
// one that Latin-1 cannot hold: a Reformat that passed it through the file's encoding would lose
// that character.
TEST_F(ToolsCommandsTest, ReformatKeepsEveryCharacterOfALatin1FileThatGainedOthers)
{
    Start();
    editor::TEditChild* child = Form().Children().OpenChild(WriteFile("latin.adb", "procedure P is begin X := \"caf\xe9\"; end P;\n"));
    QTextCursor cursor(child->Edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("-- \u20ac\n"));  // the euro sign has no Latin-1 byte

    Form().Frame().ReformatMenu->trigger();
    const QString text = TextOf(child);
    EXPECT_TRUE(text.contains(QStringLiteral("\"caf\u00e9\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-- \u20ac"))) << text.toStdString();
}

// The specification is run through the generator directly with the editor's own indent unit, and
// the command must put exactly that text into a second editor.
TEST_F(ToolsCommandsTest, GenerateBodyOpensTheBodyInANewUntitledEditor)
{
    Start();
    editor::TEditChild* spec = Form().Children().OpenChild(WriteFile("stacks.ads", kSpec));
    adatools::Lexer lexer;
    const std::string expected = adatools::GenerateBodyText(lexer, kSpec.toStdString(), Form().SharedEditorSettings().IndentUnit()).body;
    ASSERT_FALSE(expected.empty());

    Form().Frame().GenerateBodyMenu->trigger();
    // If the command opened nothing, the active editor would still be the specification, and the
    // assertion below stops the test before the wrong text is compared.
    editor::TEditChild* body = Form().ActiveEditor();
    ASSERT_NE(body, spec);
    // The number is 1 although the specification was opened first: an editor opened from a file
    // uses up no number.
    EXPECT_EQ(body->windowTitle(), "New Ada Unit 1");
    EXPECT_EQ(TextOf(body).toStdString(), expected);
    EXPECT_TRUE(body->Edit->document()->isModified());
    EXPECT_EQ(body->Edit->textCursor().position(), 0);
    EXPECT_EQ(TextOf(spec), QString::fromUtf8(kSpec)) << "the specification is only read";
}

// A text for which no body is generated, with the kind and wording of the message expected.
// PrintTo makes GoogleTest show the case's name instead of the struct's bytes.
struct RefusalCase {
    const char* name;
    const char* text;
    platform::MsgKind kind;
    const char* message;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

// The parameter comes in through WithParamInterface because MainFormTest already is a test
// fixture; TestWithParam would bring in a second Test base.
class GenerateBodyRefusalTest : public MainFormTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GenerateBodyRefusalTest, ExplainsWhyAndOpensNothing)
{
    Start();
    Form().NewMenuClick();
    TypeText(Form().ActiveEditor(), GetParam().text);
    // The expected message is set up before the command, since the message box is answered while
    // the trigger is still running.
    dialogs.ExpectMessage(GetParam().message, GetParam().kind, platform::mbOK, platform::MsgResult::OK);
    Form().Frame().GenerateBodyMenu->trigger();
    // The one editor is the one NewMenuClick opened; a second would be a body opened in spite of
    // the refusal.
    EXPECT_EQ(Form().Children().Editors().size(), 1);
}

// The first two texts are no package specification and give an error. The third is one, but holds
// only a constant, so there is nothing to implement and the message is mere information.
INSTANTIATE_TEST_SUITE_P(
    Texts, GenerateBodyRefusalTest,
    ::testing::Values(RefusalCase{"a_body", "procedure Hello is begin null; end Hello;\n", platform::MsgKind::Error,
                                  "Package bodies can only be generated from package specifications"},
                      RefusalCase{"no_unit", "-- nothing here\n", platform::MsgKind::Error,
                                  "Package bodies can only be generated from package specifications"},
                      RefusalCase{"nothing_to_implement", "package Consts is\n   Size : constant := 10;\nend Consts;\n",
                                  platform::MsgKind::Information, "This package does not require a body"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace guitest

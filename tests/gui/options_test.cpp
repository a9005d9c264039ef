// Tools > Options...: what OK takes over and what Cancel leaves.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "OptDlg/options_dialog.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/gui/modal.h"

namespace guitest {
namespace {

// The dialog's control of that object name and type; a missing one fails
// the test.
template <typename Control>
Control* Find(QWidget& dialog, const char* name)
{
    // The search goes through all nested children and gives null for a wrong type as well as for
    // an unknown name.
    auto* control = dialog.findChild<Control*>(QLatin1String(name));
    if (!control) {
        ADD_FAILURE() << "the dialog has no control " << name;
        // Callers use the result at once, so going on with null is no choice, and the ASSERT
        // macros cannot leave a function that returns a value.
        std::abort();
    }
    return control;
}

class OptionsTest : public MainFormTest {
protected:
    optdlg::TOptions& Options() { return Form().Options(); }

    // Runs the Options command; edit changes the shown dialog, which then
    // closes with OK or Cancel.
    void RunOptions(std::function<void(optdlg::TOptions&)> edit, bool ok)
    {
        // The action is registered before the trigger, because the trigger returns only after the
        // dialog has closed. Everything a test checks after RunOptions therefore sees the result
        // of OK or Cancel.
        WhenModal([this, edit = std::move(edit), ok](QWidget* dialog) {
            EXPECT_EQ(dialog, &Options());
            edit(Options());
            ok ? Options().accept() : Options().reject();
        });
        Form().Frame().OptionsMenu->trigger();
    }
};

// field is the text put into the tab size box, while tabSize and indentUnit are what the editors'
// settings must hold after OK. PrintTo makes a failing case show its name instead of raw bytes.
struct TabCase {
    const char* name;
    const char* field;
    bool useTabs;
    int tabSize;
    const char* indentUnit;
    friend void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class TabSizeTest : public OptionsTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabSizeTest, OkTakesOverTheEditorOptions)
{
    Start();
    OpenBuiltEditor();
    // The lambda needs no capture, because GetParam is static.
    RunOptions([](optdlg::TOptions& options) {
        Find<QLineEdit>(options, "TabEdit")->setText(GetParam().field);
        Find<QCheckBox>(options, "UseTabs")->setChecked(GetParam().useTabs);
    }, true);
    EXPECT_EQ(Form().SharedEditorSettings().tabSize, GetParam().tabSize);
    EXPECT_EQ(Form().SharedEditorSettings().useTabs, GetParam().useTabs);
    EXPECT_EQ(Form().SharedEditorSettings().IndentUnit(), GetParam().indentUnit);
    // An editor was set up by OpenBuiltEditor, yet after OK no built editor may be on record.
    EXPECT_EQ(Form().ToolRunner().LastBuiltId, 0);
}

// The size at start is 2, and text that is no number keeps it. "0" is a number and gives an empty
// indent. With tabs on, the indent is one tab character whatever the size.
INSTANTIATE_TEST_SUITE_P(Fields, TabSizeTest,
                         ::testing::Values(TabCase{"four_blanks", "4", false, 4, "    "},
                                           TabCase{"zero_gives_no_indent", "0", false, 0, ""},
                                           TabCase{"empty_keeps_the_size", "", false, 2, "  "},
                                           TabCase{"letter_keeps_the_size", "x", true, 2, "\t"},
                                           TabCase{"lone_minus_keeps_the_size", "-", false, 2, "  "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, CancelAppliesNothingButKeepsTheOtherControls)
{
    Start();
    RunOptions([](optdlg::TOptions& options) {
        EXPECT_EQ(Find<QLineEdit>(options, "TabEdit")->text(), "2");
        EXPECT_TRUE(Find<QCheckBox>(options, "UseTabs")->isChecked());
        Find<QLineEdit>(options, "TabEdit")->setText("7");
        Find<QCheckBox>(options, "UseTabs")->setChecked(false);
        Find<QCheckBox>(options, "Ada83")->setChecked(true);
        Find<QComboBox>(options, "Optimisation")->setCurrentIndex(2);
    }, false);
    EXPECT_EQ(Form().SharedEditorSettings().tabSize, 2);
    EXPECT_TRUE(Form().SharedEditorSettings().useTabs);
    // After a Cancel the tab size is read afresh from the settings, while the Ada83 box and the
    // optimisation keep what was set in the cancelled showing.
    RunOptions([](optdlg::TOptions& options) {
        EXPECT_EQ(Find<QLineEdit>(options, "TabEdit")->text(), "2") << "the next showing shows the old value";
        EXPECT_TRUE(Find<QCheckBox>(options, "Ada83")->isChecked());
        EXPECT_EQ(Find<QComboBox>(options, "Optimisation")->currentIndex(), 2);
    }, false);
    EXPECT_TRUE(Form().CompilerChoices().Ada83) << "the next compiler run uses it";
}

TEST_F(OptionsTest, EachCompilerControlGivesItsOwnOption)
{
    Start();
    using Options = optdlg::CompilerOptions;
    // Each row ties a check box to the one member it must set, through a pointer to member.
    const struct {
        const char* box;
        bool Options::*option;
    } boxes[] = {{"Overflow", &Options::SuppressOverflow}, {"NoChecks", &Options::NoChecks},
                 {"Recompile", &Options::Recompile},   {"DebugInfo", &Options::DebugInfo},
                 {"Ada83", &Options::Ada83},                     {"Inlining", &Options::Inlining},
                 {"Assertions", &Options::Assertions},           {"Warnings", &Options::Warnings}};
    // The local alias hides the fixture's method of the same name, so the method is called through
    // this->.
    EXPECT_EQ(this->Options().CurrentCompilerOptions(), Options{}) << "all unticked, no optimisation at start";
    for (const auto& box : boxes) {
        Find<QCheckBox>(this->Options(), box.box)->setChecked(true);
        Options expected;
        // One member is set in an otherwise default value and the whole structure is compared, so
        // a box that also changed a second option would fail.
        expected.*box.option = true;
        EXPECT_EQ(this->Options().CurrentCompilerOptions(), expected) << box.box;
        // The box is cleared first, so that the tick seen after ShowChoices can only come from the
        // option.
        Find<QCheckBox>(this->Options(), box.box)->setChecked(false);
        // And back: the option ticks its box alone.
        this->Options().ShowChoices({}, expected);
        EXPECT_TRUE(Find<QCheckBox>(this->Options(), box.box)->isChecked()) << box.box;
        EXPECT_EQ(this->Options().CurrentCompilerOptions(), expected) << box.box;
        // Back to the defaults, or this option would still be set in the next round.
        this->Options().ShowChoices({}, {});
    }
    Find<QComboBox>(this->Options(), "Optimisation")->setCurrentIndex(3);
    EXPECT_EQ(this->Options().CurrentCompilerOptions().Optimisation, 3);
    Options noOptimisation;
    // -1 is the index of a combo box without a selection, and it must survive the way into the
    // dialog and back.
    noOptimisation.Optimisation = -1;
    this->Options().ShowChoices({}, noOptimisation);
    EXPECT_EQ(this->Options().CurrentCompilerOptions(), noOptimisation) << "nothing selected";
}

TEST_F(OptionsTest, AStoredTabSizeOfTwoDigitsIsShownWholeAndKeptByOk)
{
    // The stored size is hexadecimal: 0x10 is 16. With tabs off, the indent is then 16 blanks.
    WriteSettingsFile("[Settings]\nTabSize=0x10\nUseTabs=0\n");
    Start();
    RunOptions([](optdlg::TOptions& options) { EXPECT_EQ(Find<QLineEdit>(options, "TabEdit")->text(), "16"); }, true);
    EXPECT_EQ(Form().SharedEditorSettings().tabSize, 16);
    EXPECT_EQ(Form().SharedEditorSettings().IndentUnit(), std::string(16, ' '));
    // Typing is held to one character once the field has been edited.
    RunOptions([](optdlg::TOptions& options) {
        Find<QLineEdit>(options, "TabEdit")->setFocus();
        // "16" loses its last digit and becomes "1", and the "7" finds no room. After a second
        // Backspace the field is empty, so of "79" only the "7" gets in.
        QTest::keyClick(Find<QLineEdit>(options, "TabEdit"), Qt::Key_Backspace);
        QTest::keyClicks(Find<QLineEdit>(options, "TabEdit"), "7");
        EXPECT_EQ(Find<QLineEdit>(options, "TabEdit")->text(), "1");
        QTest::keyClick(Find<QLineEdit>(options, "TabEdit"), Qt::Key_Backspace);
        QTest::keyClicks(Find<QLineEdit>(options, "TabEdit"), "79");
        EXPECT_EQ(Find<QLineEdit>(options, "TabEdit")->text(), "7");
    }, true);
    EXPECT_EQ(Form().SharedEditorSettings().tabSize, 7);
}

TEST_F(OptionsTest, TheDialogStandsAtTheCentreOfTheScreen)
{
    Start();
    // With the main window in the corner, a dialog centred on it instead of on the screen would
    // fail.
    Form().move(0, 0);
    RunOptions([](optdlg::TOptions& options) {
        const QPoint centre = options.screen()->availableGeometry().center();
        // The distance is the sum of both offsets, so being one pixel off in each direction, as
        // rounding may cause, still passes.
        EXPECT_LE((options.frameGeometry().center() - centre).manhattanLength(), 2)
            << "dialog at " << options.frameGeometry().x() << "," << options.frameGeometry().y();
    }, false);
}

TEST_F(OptionsTest, EveryShowingTicksPreserveCapitalisationAgain)
{
    Start();
    RunOptions([](optdlg::TOptions& options) { Find<QCheckBox>(options, "KeepCapitals")->setChecked(false); }, true);
    // The box is read from the closed dialog, so the tick is reset by the next showing and not by
    // closing.
    EXPECT_FALSE(Find<QCheckBox>(Options(), "KeepCapitals")->isChecked()) << "read by the reformatter until the next showing";
    RunOptions([](optdlg::TOptions& options) { EXPECT_TRUE(Find<QCheckBox>(options, "KeepCapitals")->isChecked()); }, true);
}

TEST_F(OptionsTest, OnlyMixedCaseEnablesPreserveCapitalisation)
{
    Start();
    // The dialog is never shown here; its controls already react to one another and give their
    // choices while hidden.
    optdlg::TOptions& options = Options();
    EXPECT_EQ(Find<QComboBox>(options, "IdentStyle")->currentText(), "Mixed_Case");
    EXPECT_EQ(Find<QComboBox>(options, "Optimisation")->currentText(), "None");
    Find<QComboBox>(options, "IdentStyle")->setCurrentIndex(1);
    EXPECT_FALSE(Find<QCheckBox>(options, "KeepCapitals")->isEnabled());
    EXPECT_EQ(options.CurrentReformatChoices().identStyle, adatools::styleUpperCase);
    Find<QComboBox>(options, "IdentStyle")->setCurrentIndex(0);
    EXPECT_TRUE(Find<QCheckBox>(options, "KeepCapitals")->isEnabled());
    // The combo box is editable, so its text can match no entry. That counts as no style, and the
    // capitalisation box goes off with it.
    Find<QComboBox>(options, "IdentStyle")->setEditText("Camel");
    EXPECT_FALSE(Find<QCheckBox>(options, "KeepCapitals")->isEnabled());
    EXPECT_EQ(options.CurrentReformatChoices().identStyle, adatools::styleNoChange) << "typed text that is no entry keeps names";

    // Shown again with the style it gives, typed text stays; another style selects its entry.
    options.ShowChoices({adatools::styleNoChange, true}, {});
    EXPECT_EQ(Find<QComboBox>(options, "IdentStyle")->currentText(), "Camel");
    // A style other than the one the typed text stands for must replace that text by its entry.
    options.ShowChoices({adatools::styleLowerCase, true}, {});
    EXPECT_EQ(Find<QComboBox>(options, "IdentStyle")->currentText(), "lower_case");
    EXPECT_EQ(options.CurrentReformatChoices().identStyle, adatools::styleLowerCase);
}

TEST_F(OptionsTest, AFontChosenAndConfirmedReachesEveryEditor)
{
    Start();
    Form().NewMenuClick();
    Form().NewMenuClick();
    QFont chosen(QStringLiteral("Liberation Mono"), 14);
    // The answer of the font dialog is queued first, as the button asks for it while the options
    // dialog is open.
    dialogs.ExpectFont(chosen);
    RunOptions([](optdlg::TOptions& options) {
        Find<QLineEdit>(options, "TabEdit")->setText("4");
        Find<QPushButton>(options, "FontButton")->click();
    }, true);
    EXPECT_EQ(Form().SharedEditorSettings().font.family(), "Liberation Mono");
    EXPECT_EQ(Form().SharedEditorSettings().font.pointSize(), 14);
    for (editor::TEditChild* child : Form().Children().Editors()) {
        EXPECT_EQ(child->Edit->font().pointSize(), 14);
        const qreal x = QFontMetricsF(child->Edit->font()).horizontalAdvance(QLatin1Char('x'));
        // Tab stops are measured in pixels and must follow both the new font and the new size: if
        // "x" is 8.4 wide, a size of 4 gives 33.6.
        EXPECT_DOUBLE_EQ(child->Edit->tabStopDistance(), 4 * x);
    }
}

// The real font dialog: it opens on the face and size the editors show,
// upright, and OK without a change leaves the editors as they look.
TEST_F(OptionsTest, TheFontDialogOpensOnTheFontTheEditorsShowAndOkKeepsIt)
{
    Start();
    Form().NewMenuClick();
    QPlainTextEdit* edit = Form().ActiveEditor()->Edit;
    // QFontInfo tells which font is really drawn, which can differ from the family asked for, so
    // the comparison is with what the user sees.
    const QFontInfo before(edit->font());
    ASSERT_FALSE(before.italic());
    // Clearing the overrides lets the real font dialog open in place of a prepared answer.
    platform::SetDialogOverrides({});
    QFont offered;
    RunOptions([&offered](optdlg::TOptions& options) {
        // This second wait starts while the options dialog is itself the active modal widget. The
        // click follows at once, with no event handling between, so the font dialog is on top when
        // the timer first fires.
        WhenModal([&offered](QWidget* dialog) {
            auto* fontDialog = qobject_cast<QFontDialog*>(dialog);
            ASSERT_NE(fontDialog, nullptr);
            offered = fontDialog->currentFont();
            fontDialog->accept();
        });
        Find<QPushButton>(options, "FontButton")->click();
        // OK in the font dialog counts as a choice even when nothing was changed.
        EXPECT_TRUE(options.FontChosen());
    }, true);
    EXPECT_EQ(offered.family().toStdString(), before.family().toStdString());
    EXPECT_EQ(offered.pointSize(), 10);
    EXPECT_FALSE(offered.italic());
    const QFontInfo after(edit->font());
    EXPECT_EQ(after.family().toStdString(), before.family().toStdString());
    EXPECT_FALSE(after.italic());
    EXPECT_EQ(after.weight(), before.weight());
    EXPECT_EQ(after.pointSize(), before.pointSize());

    // The settings are read back only after the main window has closed, so that what it stores on
    // closing is in the file.
    ASSERT_TRUE(CloseMainForm());
    QSettings stored(SettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Settings/FontName").toString().toStdString(), before.family().toStdString());
    EXPECT_EQ(stored.value("Settings/FontSize").toString(), "10");
}

TEST_F(OptionsTest, AFontChosenThenCancelledChangesNothing)
{
    Start();
    Form().NewMenuClick();
    dialogs.ExpectFont(QFont(QStringLiteral("Liberation Mono"), 14));
    // The font is confirmed in its own dialog, but the options dialog around it is cancelled, so
    // size 14 must reach neither the settings nor the open editor.
    RunOptions([](optdlg::TOptions& options) { Find<QPushButton>(options, "FontButton")->click(); }, false);
    EXPECT_EQ(Form().SharedEditorSettings().font.pointSize(), 10);
    EXPECT_EQ(Form().ActiveEditor()->Edit->font().pointSize(), 10);
    // A later showing starts from the unchanged font and no choice; a
    // cancelled font dialog chooses nothing.
    dialogs.ExpectFont(std::nullopt);
    RunOptions([](optdlg::TOptions& options) {
        EXPECT_FALSE(options.FontChosen());
        Find<QPushButton>(options, "FontButton")->click();
        EXPECT_FALSE(options.FontChosen());
    }, true);
    // The second font dialog was offered size 10, so the 14 chosen in the cancelled showing was
    // not kept.
    EXPECT_EQ(dialogs.LastFontOffered().pointSize(), 10);
    EXPECT_EQ(Form().SharedEditorSettings().font.pointSize(), 10);
}

TEST_F(OptionsTest, AChangedTabSizeAloneLeavesOpenEditorsTabStops)
{
    Start();
    Form().NewMenuClick();
    const qreal before = Form().ActiveEditor()->Edit->tabStopDistance();
    RunOptions([](optdlg::TOptions& options) { Find<QLineEdit>(options, "TabEdit")->setText("6"); }, true);
    // Only the tab size changed and no font was chosen, so the open editor keeps its tab stops. In
    // the test with a confirmed font, the stops do move to the new size.
    EXPECT_DOUBLE_EQ(Form().ActiveEditor()->Edit->tabStopDistance(), before);
}

}  // namespace
}  // namespace guitest

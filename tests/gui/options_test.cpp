// Tools > Options...: what OK takes over and what Cancel leaves.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include "main_form_fixture.h"
#include "modal.h"
#include "options_dialog.h"

namespace guitest {
namespace {

class OptionsTest : public MainFormTest {
protected:
    optdlg::TOptions& Options() { return *Form().Options; }

    // Runs the Options command; edit changes the shown dialog, which then
    // closes with OK or Cancel.
    void RunOptions(std::function<void(optdlg::TOptions&)> edit, bool ok)
    {
        WhenModal([this, edit = std::move(edit), ok](QWidget* dialog) {
            EXPECT_EQ(dialog, &Options());
            edit(Options());
            ok ? Options().accept() : Options().reject();
        });
        Form().OptionsMenuClick();
    }
};

struct TabCase {
    const char* name;
    const char* field;
    bool useTabs;
    int tabSize;
    const char* indentUnit;
    friend void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }
};

class TabSizeTest : public OptionsTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabSizeTest, OkTakesOverTheEditorOptions)
{
    Start();
    Form().LastBuiltId = 3;
    RunOptions([](optdlg::TOptions& options) {
        options.TabEdit->setText(GetParam().field);
        options.UseTabs->setChecked(GetParam().useTabs);
    }, true);
    EXPECT_EQ(Form().TabSize, GetParam().tabSize);
    EXPECT_EQ(Form().UseTabs, GetParam().useTabs);
    EXPECT_EQ(Form().IndentUnit, GetParam().indentUnit);
    EXPECT_EQ(Form().LastBuiltId, 0);
}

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
        EXPECT_EQ(options.TabEdit->text(), "2");
        EXPECT_TRUE(options.UseTabs->isChecked());
        options.TabEdit->setText("7");
        options.UseTabs->setChecked(false);
        options.Ada83->setChecked(true);
        options.Optimisation->setCurrentIndex(2);
    }, false);
    EXPECT_EQ(Form().TabSize, 2);
    EXPECT_TRUE(Form().UseTabs);
    RunOptions([](optdlg::TOptions& options) {
        EXPECT_EQ(options.TabEdit->text(), "2") << "the next showing shows the old value";
        EXPECT_TRUE(options.Ada83->isChecked());
        EXPECT_EQ(options.Optimisation->currentIndex(), 2);
    }, false);
}

TEST_F(OptionsTest, AStoredTabSizeOfTwoDigitsIsShownWholeAndKeptByOk)
{
    WriteSettingsFile("[Settings]\nTabSize=0x10\nUseTabs=0\n");
    Start();
    RunOptions([](optdlg::TOptions& options) { EXPECT_EQ(options.TabEdit->text(), "16"); }, true);
    EXPECT_EQ(Form().TabSize, 16);
    EXPECT_EQ(Form().IndentUnit, std::string(16, ' '));
    // Typing is held to one character once the field has been edited.
    RunOptions([](optdlg::TOptions& options) {
        options.TabEdit->setFocus();
        QTest::keyClick(options.TabEdit, Qt::Key_Backspace);
        QTest::keyClicks(options.TabEdit, "7");
        EXPECT_EQ(options.TabEdit->text(), "1");
        QTest::keyClick(options.TabEdit, Qt::Key_Backspace);
        QTest::keyClicks(options.TabEdit, "79");
        EXPECT_EQ(options.TabEdit->text(), "7");
    }, true);
    EXPECT_EQ(Form().TabSize, 7);
}

TEST_F(OptionsTest, TheDialogStandsAtTheCentreOfTheScreen)
{
    Start();
    Form().move(0, 0);
    RunOptions([](optdlg::TOptions& options) {
        const QPoint centre = options.screen()->availableGeometry().center();
        EXPECT_LE((options.frameGeometry().center() - centre).manhattanLength(), 2)
            << "dialog at " << options.frameGeometry().x() << "," << options.frameGeometry().y();
    }, false);
}

TEST_F(OptionsTest, EveryShowingTicksPreserveCapitalisationAgain)
{
    Start();
    RunOptions([](optdlg::TOptions& options) { options.KeepCapitals->setChecked(false); }, true);
    EXPECT_FALSE(Options().KeepCapitals->isChecked()) << "read by the reformatter until the next showing";
    RunOptions([](optdlg::TOptions& options) { EXPECT_TRUE(options.KeepCapitals->isChecked()); }, true);
}

TEST_F(OptionsTest, OnlyMixedCaseEnablesPreserveCapitalisation)
{
    Start();
    optdlg::TOptions& options = Options();
    EXPECT_EQ(options.IdentStyle->currentText(), "Mixed_Case");
    EXPECT_EQ(options.Optimisation->currentText(), "None");
    options.IdentStyle->setCurrentIndex(1);
    EXPECT_FALSE(options.KeepCapitals->isEnabled());
    EXPECT_EQ(options.IdentStyleIndex(), 1);
    options.IdentStyle->setCurrentIndex(0);
    EXPECT_TRUE(options.KeepCapitals->isEnabled());
    options.IdentStyle->setEditText("Camel");
    EXPECT_FALSE(options.KeepCapitals->isEnabled());
    EXPECT_EQ(options.IdentStyleIndex(), -1);
}

TEST_F(OptionsTest, AFontChosenAndConfirmedReachesEveryEditor)
{
    Start();
    Form().NewMenuClick();
    Form().NewMenuClick();
    QFont chosen(QStringLiteral("Liberation Mono"), 14);
    dialogs.ExpectFont(chosen);
    RunOptions([](optdlg::TOptions& options) {
        options.TabEdit->setText("4");
        options.FontButton->click();
    }, true);
    EXPECT_EQ(Form().EditorFont.family(), "Liberation Mono");
    EXPECT_EQ(Form().EditorFont.pointSize(), 14);
    for (editor::TEditChild* child : Form().Editors()) {
        EXPECT_EQ(child->Edit->font().pointSize(), 14);
        const qreal x = QFontMetricsF(child->Edit->font()).horizontalAdvance(QLatin1Char('x'));
        EXPECT_DOUBLE_EQ(child->Edit->tabStopDistance(), 4 * x);
    }
}

TEST_F(OptionsTest, AFontChosenThenCancelledChangesNothing)
{
    Start();
    Form().NewMenuClick();
    dialogs.ExpectFont(QFont(QStringLiteral("Liberation Mono"), 14));
    RunOptions([](optdlg::TOptions& options) { options.FontButton->click(); }, false);
    EXPECT_EQ(Form().EditorFont.pointSize(), 10);
    EXPECT_EQ(Form().ActiveEditor()->Edit->font().pointSize(), 10);
    // A later showing starts from the unchanged font and no choice; a
    // cancelled font dialog chooses nothing.
    dialogs.ExpectFont(std::nullopt);
    RunOptions([](optdlg::TOptions& options) {
        EXPECT_FALSE(options.FontChanged);
        options.FontButton->click();
        EXPECT_FALSE(options.FontChanged);
    }, true);
    EXPECT_EQ(dialogs.LastFontOffered().pointSize(), 10);
    EXPECT_EQ(Form().EditorFont.pointSize(), 10);
}

TEST_F(OptionsTest, AChangedTabSizeAloneLeavesOpenEditorsTabStops)
{
    Start();
    Form().NewMenuClick();
    const qreal before = Form().ActiveEditor()->Edit->tabStopDistance();
    RunOptions([](optdlg::TOptions& options) { options.TabEdit->setText("6"); }, true);
    EXPECT_DOUBLE_EQ(Form().ActiveEditor()->Edit->tabStopDistance(), before);
}

}  // namespace
}  // namespace guitest

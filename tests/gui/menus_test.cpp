// Menu merging and the commands that follow the active child.
#include <algorithm>

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "ErrList/errors_window.h"
#include "IDEmain/frame_menus.h"
#include "IDEmain/tool_bar.h"
#include "IDEmain/toolbar_geometry.h"
#include "tests/gui/main_form_fixture.h"
#include "tests/gui/modal.h"

namespace guitest {
namespace {

using MenusTest = MainFormTest;

// The buttons that act on the active editor.
std::vector<QToolButton*> EditorButtons(idemain::TMainForm& form)
{
    // The order fixes the last ten entries of EditorCommandStates. New, Open, Halt and Help are
    // left out, which takes the bar's 14 buttons down to ten.
    const idemain::TToolBar& bar = form.ToolBar();
    return {bar.SaveButton, bar.PrintButton, bar.CutButton,   bar.CopyButton,  bar.PasteButton,
            bar.FindButton, bar.ReplaceButton, bar.RunButton, bar.BuildButton, bar.CompileButton};
}

// A QAction lists each object it was added to. A command that only serves a button has no QMenu
// among them, so it is counted through its button and not twice.
bool StandsInAMenu(const QAction* command)
{
    const QList<QObject*> places = command->associatedObjects();
    return std::any_of(places.begin(), places.end(), [](QObject* place) { return qobject_cast<QMenu*>(place); });
}

// The 16 controls an active editor enables: the menu items among its
// commands, then the buttons.
std::vector<bool> EditorCommandStates(idemain::TMainForm& form)
{
    // Because the result is compared with a vector of 16 entries, a command that drops out of its
    // menu fails the comparison by length, even when all the remaining states are right.
    std::vector<bool> states;
    for (QAction* command : form.EditorCommands()) {
        if (StandsInAMenu(command))
            states.push_back(command->isEnabled());
    }
    // The button's own state is read, not its action's, so a button that fell out of step with its
    // command would show up.
    for (QToolButton* button : EditorButtons(form))
        states.push_back(button->isEnabled());
    return states;
}

// Six menu items and ten buttons make 16. Adding an editor command to a menu or a button to
// EditorButtons means changing both constants.
const std::vector<bool> kAllOn(16, true);
const std::vector<bool> kAllOff(16, false);

// The index counts the top-level entries from 0: File, Edit, Run, Tools, Window, Help. It must lie
// within the bar, because at() does not accept an index out of range.
QMenu* BarMenu(idemain::TMainForm& form, int index) { return form.menuBar()->actions().at(index)->menu(); }

// Thirteen commands serve 16 controls. Seven commands, Save to Replace, belong to buttons alone,
// which leaves the Run, Build and Compile buttons to share the actions of the menu items.
TEST_F(MenusTest, TheEditorCommandsAreSixMenuItemsAndTheCommandsOfTenButtons)
{
    Start();
    QStringList names;
    for (const QAction* command : Form().EditorCommands())
        names.append(command->objectName());
    // The list comparison covers order as well as content, so registering the commands in another
    // order fails here.
    EXPECT_EQ(names, (QStringList{"RunProgramMenu", "BuildProgramMenu", "CompileFileMenu", "FullRebuildMenu",
                                  "ReformatMenu", "GenerateBodyMenu", "SaveCommand", "PrintCommand", "CutCommand",
                                  "CopyCommand", "PasteCommand", "FindCommand", "ReplaceCommand"}));
    for (QToolButton* button : EditorButtons(Form()))
        EXPECT_TRUE(Form().EditorCommands().contains(button->defaultAction())) << button->objectName().toStdString();
    // Halt and Help share the frame's own actions, which are not among the editor commands listed
    // above.
    EXPECT_EQ(Form().ToolBar().HaltButton->defaultAction(), Form().Frame().HaltProgramMenu);
    EXPECT_EQ(Form().ToolBar().HelpButton->defaultAction(), Form().Frame().HelpIndexMenu);
}

TEST_F(MenusTest, ShortcutsOfTheFileMenuWorkWhileAnEditorIsActive)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* first = Form().ActiveEditor();
    ASSERT_NE(first, nullptr);
    // The key is sent to the text widget, not triggered on the action, so the shortcut has to win
    // over the widget's own key handling and be found in the menus now in use.
    QTest::keyClick(first->Edit, Qt::Key_N, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Form().Children().Editors().size(), 2) << "Ctrl+N of the editor's File menu";
    EXPECT_NE(Form().ActiveEditor(), first);
}

TEST_F(MenusTest, CtrlWAndCtrlF4CloseTheActiveEditorAskingAboutItsText)
{
    Start();
    Form().NewMenuClick();
    Form().NewMenuClick();
    editor::TEditChild* second = Form().ActiveEditor();
    QStringList items;
    for (const QAction* item : second->MainMenu.FileMenu->actions())
        items.append(item->objectName());
    // indexOf gives -1 for a missing name. With both items gone this would compare -1 with 0 and
    // still fail.
    EXPECT_EQ(items.indexOf("CloseMenu"), items.indexOf("SaveAllMenu") + 1);
    EXPECT_EQ(second->MainMenu.CloseMenu->text(), "&Close");

    // A lone comment names no unit, so closing first warns that no file name can be inferred and
    // then asks about the text.
    TypeText(second, "-- kept\n");
    // The answers are queued before the key press, since the dialogs come up while the key is
    // being handled.
    dialogs.ExpectWarning("File does not appear to be a valid Ada unit -- can't infer correct filename");
    dialogs.ExpectCloseQuestion("New Ada Unit 2", platform::MsgResult::Cancel);
    QTest::keyClick(second->Edit, Qt::Key_W, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(Form().Children().Editors().size(), 2) << "Cancel keeps the editor";
    // Cancel left the text modified, so the second attempt raises the same pair of dialogs. This
    // time No drops the text and the editor goes.
    dialogs.ExpectWarning("File does not appear to be a valid Ada unit -- can't infer correct filename");
    dialogs.ExpectCloseQuestion("New Ada Unit 2", platform::MsgResult::No);
    QTest::keyClick(second->Edit, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(Form().Children().Editors().size(), 1);
    // The Window menu entry of the closed editor must go too, leaving the first editor with number
    // 1.
    EXPECT_EQ(WindowEntries(), QStringList{"&1 New Ada Unit 1"});
    editor::TEditChild* first = Form().ActiveEditor();
    ASSERT_NE(first, nullptr) << "the other editor becomes active";
    QTest::keyClick(first->Edit, Qt::Key_W, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(Form().Children().Editors().isEmpty()) << "an unmodified editor closes without a question";
    // With no child left, the Close item to look at is the one in the frame's own File menu.
    EXPECT_FALSE(Form().MainMenu().CloseMenu->isEnabled()) << "nothing to close";

    Form().Frame().ErrorsMenu->trigger();
    errlist::TErrors* errors = Form().ErrorsWindow();
    ASSERT_TRUE(errors->isVisible());
    // The list box has the key here, so this covers the shortcut in a child that is no editor.
    // That child is hidden rather than destroyed, as the pointer used afterwards shows.
    QTest::keyClick(errors->ListBox, Qt::Key_W, Qt::ControlModifier);
    Settle();
    EXPECT_FALSE(errors->isVisible()) << "Ctrl+W hides the Error messages window";
}

TEST_F(MenusTest, TheFrameShowsItsOwnMenusWithTheStartStates)
{
    Start();
    EXPECT_EQ(MenuBarTitles(), (QStringList{"&File", "&Edit", "&Run", "&Tools", "&Window", "&Help"}));
    // Menus are compared by pointer, because a title cannot tell whose File menu stands in the
    // bar.
    EXPECT_EQ(BarMenu(Form(), 0), Form().MainMenu().FileMenu);
    EXPECT_EQ(EditorCommandStates(Form()), kAllOff);
    EXPECT_FALSE(Form().MainMenu().SaveMenu->isEnabled());
    EXPECT_FALSE(Form().MainMenu().SaveAllMenu->isEnabled());
    EXPECT_FALSE(Form().MainMenu().UndoMenu->isEnabled());
    // New and printer setup need no open editor, so they are enabled from the start, unlike Save,
    // Save All and Undo.
    EXPECT_TRUE(Form().MainMenu().NewMenu->isEnabled());
    EXPECT_TRUE(Form().MainMenu().PrintSetupMenu->isEnabled());
    EXPECT_FALSE(Form().Frame().HaltProgramMenu->isEnabled());
    EXPECT_FALSE(Form().ToolBar().HaltButton->isEnabled());
    EXPECT_TRUE(Form().Frame().OptionsMenu->isEnabled());
    EXPECT_FALSE(Form().Frame().TileMenu->isEnabled());
    EXPECT_TRUE(Form().Frame().ErrorsMenu->isEnabled());
    // These shortcuts belong to the frame's actions. Run, Build, Compile and Halt use F9 and F2
    // variants that differ only in key or modifier, so a swapped pair is easy to miss by eye.
    EXPECT_EQ(Form().Frame().BuildProgramMenu->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(Form().Frame().RunProgramMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(Form().Frame().CompileFileMenu->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    EXPECT_EQ(Form().Frame().HaltProgramMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2));
    EXPECT_EQ(Form().Frame().HelpIndexMenu->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(Form().MainMenu().ReplaceMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(Form().ToolBar().HaltButton->toolTip(), "Halt Program");

    // The expected layout is computed from the DPI of the form's own screen and the real left edge
    // of the first button, so the check holds at other screen scalings.
    const auto geometry =
        idemain::ComputeToolBarGeometry(qRound(Form().screen()->logicalDotsPerInch()), Form().ToolBar().NewButton->x());
    EXPECT_EQ(Form().ToolBar().height(), geometry.barHeight);
    // The last computed left edge must be that of the Help button. Only its y is taken from the
    // button itself.
    EXPECT_EQ(Form().ToolBar().HelpButton->geometry(),
              QRect(geometry.lefts.back(), Form().ToolBar().HelpButton->y(), geometry.unit, geometry.unit));
}

TEST_F(MenusTest, EditorsBringTheirMenusAndTheCommandsFollowActivation)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* first = Form().ActiveEditor();
    EXPECT_EQ(BarMenu(Form(), 0), first->MainMenu.FileMenu);
    EXPECT_EQ(BarMenu(Form(), 1), first->MainMenu.EditMenu);
    // An editor replaces the File and Edit menus, while the Run menu at index 2 stays the frame's
    // own object.
    EXPECT_EQ(BarMenu(Form(), 2), Form().Frame().RunMenu);
    EXPECT_EQ(EditorCommandStates(Form()), kAllOn);

    Form().NewMenuClick();
    editor::TEditChild* second = Form().ActiveEditor();
    EXPECT_EQ(BarMenu(Form(), 0), second->MainMenu.FileMenu);
    Form().MdiArea()->setActiveSubWindow(first);
    // Settle lets the activation take effect before the menu bar is read.
    Settle();
    EXPECT_EQ(BarMenu(Form(), 0), first->MainMenu.FileMenu);
    // Going from one editor to another must leave the commands on, though the first editor lost
    // and regained activation.
    EXPECT_EQ(EditorCommandStates(Form()), kAllOn);

    Form().Frame().ErrorsMenu->trigger();
    Settle();
    // The Error window brings a File menu as well, but it is no editor, so the editor commands go
    // off while New stays usable.
    EXPECT_EQ(BarMenu(Form(), 0), Form().ErrorsWindow()->MainMenu.FileMenu);
    EXPECT_EQ(EditorCommandStates(Form()), kAllOff);
    EXPECT_FALSE(Form().ErrorsWindow()->MainMenu.SaveMenu->isEnabled());
    EXPECT_TRUE(Form().ErrorsWindow()->MainMenu.NewMenu->isEnabled());

    // Buttons that need an editor do nothing while the Error window is active.
    second->Edit->insertPlainText("procedure B is begin null; end B;\n");
    // The click meets a disabled button. The close question expected further down shows that the
    // text was still unsaved after it.
    Form().ToolBar().SaveButton->click();

    Form().MdiArea()->setActiveSubWindow(second);
    Settle();
    EXPECT_EQ(EditorCommandStates(Form()), kAllOn);
    // This text is a complete unit, so no warning comes before the question. The first editor was
    // never changed and closes without asking.
    dialogs.ExpectCloseQuestion(second->windowTitle(), platform::MsgResult::No);
    second->close();
    first->close();
    Settle();
    EXPECT_EQ(EditorCommandStates(Form()), kAllOff);
    // Tile, Cascade and Arrange All go off with the last editor, even though the Error window is
    // still open.
    EXPECT_FALSE(Form().Frame().TileMenu->isEnabled());
    EXPECT_FALSE(Form().Frame().CascadeMenu->isEnabled());
    EXPECT_FALSE(Form().Frame().ArrangeAllMenu->isEnabled());
}

TEST_F(MenusTest, ClosingTheLastEditorBringsBackTheFramesOwnMenus)
{
    Start();
    Form().NewMenuClick();
    Form().ActiveEditor()->close();
    Settle();
    // The closed editor, and the menus it brought, are deleted by now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Read after the deletion, this shows that the bar holds none of the child's menus and that
    // the frame's titles are back in their order.
    EXPECT_EQ(MenuBarTitles(), (QStringList{"&File", "&Edit", "&Run", "&Tools", "&Window", "&Help"}));
    EXPECT_EQ(BarMenu(Form(), 0), Form().MainMenu().FileMenu);
    EXPECT_EQ(BarMenu(Form(), 1), Form().MainMenu().EditMenu);
    EXPECT_EQ(EditorCommandStates(Form()), kAllOff);
}

TEST_F(MenusTest, AfterTheMainWindowIsRestoredTheCommandsActOnTheEditorWhoseMenusShow)
{
    Start();
    Form().NewMenuClick();
    editor::TEditChild* child = Form().ActiveEditor();
    child->Edit->insertPlainText("-- notes\n");
    // Minimising and restoring takes activation away and gives it back. At that point the shown
    // menus and ActiveEditor() could come to name different windows.
    Form().showMinimized();
    Settle();
    Form().showNormal();
    Form().activateWindow();
    Settle();
    // These two asserts set the scene: only when the bar shows the editor's menus and Save is
    // enabled does a click have to reach that editor.
    ASSERT_EQ(BarMenu(Form(), 0), child->MainMenu.FileMenu);
    ASSERT_TRUE(Form().ToolBar().SaveButton->isEnabled());
    EXPECT_EQ(Form().ActiveEditor(), child);
    dialogs.ExpectWarning("File does not appear to be a valid Ada unit -- can't infer correct filename");
    // The dialog title carries the editor's name, which proves that the command reached it. The
    // std::nullopt answer gives no file to save to.
    dialogs.ExpectSave({"Save New Ada Unit 1", "", 0, std::nullopt});
    Form().ToolBar().SaveButton->click();
}

TEST_F(MenusTest, ToolBarButtonsRunTheirCommandsOnTheActiveEditor)
{
    Start();
    Form().ToolBar().NewButton->click();
    editor::TEditChild* child = Form().ActiveEditor();
    ASSERT_NE(child, nullptr);
    child->Edit->insertPlainText("abc");
    child->Edit->selectAll();
    Form().ToolBar().CopyButton->click();
    EXPECT_EQ(TextOf(child), "abc");
    // Moving the cursor to the end drops the selection. Without this the paste would replace "abc"
    // by itself and the text would not grow.
    child->Edit->moveCursor(QTextCursor::End);
    Form().ToolBar().PasteButton->click();
    EXPECT_EQ(TextOf(child), "abcabc");
    child->Edit->selectAll();
    // Cut must fill the clipboard too: it now holds "abcabc", so the next paste gives that text.
    // Had the copied "abc" stayed there, the paste would give only "abc".
    Form().ToolBar().CutButton->click();
    EXPECT_EQ(TextOf(child), "");
    Form().ToolBar().PasteButton->click();
    EXPECT_EQ(TextOf(child), "abcabc");

    dialogs.ExpectWarning("File does not appear to be a valid Ada unit -- can't infer correct filename");
    dialogs.ExpectSave({"Save New Ada Unit 1", "", 0, std::nullopt});
    Form().ToolBar().SaveButton->click();
    // An open dialog without a chosen file must leave the number of editors at one.
    dialogs.ExpectOpen(std::nullopt);
    Form().ToolBar().OpenButton->click();
    EXPECT_EQ(Form().Children().Editors().size(), 1);
}

// A screen reader names each button by its hint. What a disabled button
// shows: its picture in grey, at most half as opaque as the enabled one,
// whatever colours the picture has.
TEST(ToolBar, EveryButtonIsNamedByItsHintAndLooksFaintAndGreyWhenDisabled)
{
    // Locals are destroyed in reverse order, so the bar goes before the frame whose actions its
    // buttons use, and the owner goes last.
    QWidget owner;
    const idemain::FrameMenus frame(&owner);
    idemain::TToolBar bar(frame);
    // A fixed DPI keeps the picture sizes the same whatever screen the test runs on.
    bar.SizeForScreen(96);
    const QList<QToolButton*> buttons = bar.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 14);
    for (const QToolButton* button : buttons) {
        const std::string name = button->objectName().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        EXPECT_EQ(button->accessibleName(), button->toolTip()) << name;
        // Both pictures are drawn at the button's own icon size and brought to one format with an
        // alpha channel, so they can be compared pixel by pixel.
        const auto picture = [&](QIcon::Mode mode) {
            return button->icon().pixmap(button->iconSize(), mode).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage normal = picture(QIcon::Normal);
        const QImage disabled = picture(QIcon::Disabled);
        ASSERT_FALSE(normal.isNull()) << name;
        ASSERT_EQ(disabled.size(), normal.size()) << name;
        // Opacity is the sum of alpha over the whole picture, so thin lines and soft edges count
        // by how much they show.
        long normalOpacity = 0;
        long disabledOpacity = 0;
        int colour = 0;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                const QRgb pixel = disabled.pixel(x, y);
                normalOpacity += qAlpha(normal.pixel(x, y));
                disabledOpacity += qAlpha(pixel);
                // Colour is the widest gap between the channels of one pixel: (120,120,120) gives
                // 0, (130,120,120) gives 10. Fully transparent pixels are skipped, as their
                // channels are never seen.
                if (qAlpha(pixel) > 0)
                    colour = std::max(colour, std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                                                  std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}));
            }
        }
        // Without this check an entirely transparent picture would pass the next one as 0 <= 0.
        EXPECT_GT(normalOpacity, 0) << name;
        // With a normal sum of 1000, the disabled picture may reach 500 at most.
        EXPECT_LE(disabledOpacity * 2, normalOpacity) << name << ": the disabled picture is not faint";
        EXPECT_EQ(colour, 0) << name << ": the disabled picture has colour";
    }
}

TEST_F(MenusTest, TheErrorWindowsCloseBoxHidesItAndItCopiesTheRecentFiles)
{
    const QString a = WriteFile("a.adb", "procedure A is begin null; end A;\n");
    // The settings file has to exist before Start, since the recent files are expected in the
    // menus from then on. MRU1 in the file becomes MRU[0] in the menu.
    WriteSettingsFile("[Files]\nMRU1=" + a.toUtf8() + "\n");
    Start();
    errlist::TErrors* errors = Form().ErrorsWindow();
    EXPECT_FALSE(errors->isVisible());
    Form().Frame().ErrorsMenu->trigger();
    Settle();
    EXPECT_TRUE(errors->isVisible());
    EXPECT_EQ(errors->windowTitle(), "Error messages");
    const QSize area = Form().MdiArea()->viewport()->size();
    // The window leaves one pixel free at each side and two below. In an area 400 high it starts
    // at 278 and its 120 rows end at 398.
    EXPECT_EQ(errors->geometry(), QRect(1, area.height() - 122, area.width() - 2, 120));
    EXPECT_EQ(errors->MainMenu.MRU[0]->text(), "&1 " + a);
    EXPECT_TRUE(errors->MainMenu.Separator3->isVisible());
    errors->close();
    Settle();
    EXPECT_FALSE(errors->isVisible());
    // The same pointer after closing shows that the window was hidden and not replaced by a new
    // one.
    EXPECT_EQ(Form().ErrorsWindow(), errors);
    EXPECT_EQ(BarMenu(Form(), 0), Form().MainMenu().FileMenu);
}

// Cascaded editors keep at least the size of a new one, within the area
// above the minimized ones, and the active editor stays active in front.
TEST_F(MenusTest, CascadeKeepsTheEditorsUsableAndTheErrorWindowInItsPlace)
{
    Start();
    for (int i = 0; i < 4; ++i)
        Form().NewMenuClick();
    const QList<editor::TEditChild*> editors = Form().Children().Editors();
    editor::TEditChild* minimized = editors[3];
    // The active editor is neither first nor last in the list, so a cascade that simply raised the
    // editors in list order would leave another one in front.
    editor::TEditChild* active = editors[1];
    minimized->showMinimized();
    Settle();
    Form().MdiArea()->setActiveSubWindow(active);
    Form().Frame().ErrorsMenu->trigger();
    const QRect errorsPlace = Form().ErrorsWindow()->geometry();
    // Showing the Error window took the activation, so the editor is activated again before
    // Cascade runs.
    Form().MdiArea()->setActiveSubWindow(active);
    Form().Frame().CascadeMenu->trigger();
    Settle();
    EXPECT_TRUE(Form().ErrorsWindow()->isVisible());
    EXPECT_EQ(Form().ErrorsWindow()->geometry(), errorsPlace);
    const QRect area = Form().MdiArea()->viewport()->rect();
    const QRect icon = minimized->geometry();
    EXPECT_EQ(icon.bottom(), area.bottom());
    // The least size shrinks with a small area. If a new editor were 600 by 400 and the area 500
    // by 700, 500 by 400 would be enough.
    const QSize least = editor::TEditChild::kNewSize.boundedTo(area.size());
    QList<QPoint> places;
    for (editor::TEditChild* child : Form().Children().Editors()) {
        if (child == minimized)
            continue;
        EXPECT_GE(child->width(), least.width());
        EXPECT_GE(child->height(), least.height());
        EXPECT_TRUE(area.contains(child->geometry())) << "outside the area";
        EXPECT_FALSE(child->geometry().intersects(icon)) << "covers the minimized editor";
        places.append(child->pos());
    }
    // The count is asserted before the indexing below. It also shows that only the minimized
    // editor was skipped.
    ASSERT_EQ(places.size(), 3);
    EXPECT_NE(places[0], places[1]);
    EXPECT_NE(places[1], places[2]);
    EXPECT_EQ(Form().ActiveEditor(), active);
    // StackingOrder runs from the bottom to the top, so back() is the front window. The Error
    // window is taken out because only the order among the editors matters here.
    QList<QMdiSubWindow*> stacked = Form().MdiArea()->subWindowList(QMdiArea::StackingOrder);
    stacked.removeOne(Form().ErrorsWindow());
    EXPECT_EQ(stacked.back(), active) << "the active editor stands in front";
}

TEST_F(MenusTest, ArrangeAllLinesTheMinimizedEditorsUpAtTheBottom)
{
    Start();
    for (int i = 0; i < 3; ++i)
        Form().NewMenuClick();
    const QList<editor::TEditChild*> editors = Form().Children().Editors();
    editors[0]->showMinimized();
    editors[2]->showMinimized();
    Settle();
    // The icon is moved away from the bottom first, so that Arrange All has something to put
    // right.
    editors[0]->move(50, 10);
    Form().Frame().ArrangeAllMenu->trigger();
    const int bottom = Form().MdiArea()->viewport()->height();
    // QRect::bottom() is the last row inside the rectangle: top 270 and height 30 give 299. Adding
    // one makes it comparable with the height of the area.
    EXPECT_EQ(editors[2]->geometry().bottom() + 1, bottom);
    EXPECT_EQ(editors[0]->geometry().bottom() + 1, bottom);
    // The higher index stands further left: editors[2] starts at 0 and editors[0] begins where it
    // ends. List position therefore does not run from left to right.
    EXPECT_EQ(editors[2]->x(), 0) << "the first made stands first";
    EXPECT_EQ(editors[0]->x(), editors[2]->width());
    EXPECT_FALSE(editors[1]->isMinimized());
}

// A minimized editor stays in sight: Tile lines it up along the bottom and
// puts the other editors above it, where before they covered it.
TEST_F(MenusTest, TileLeavesTheMinimizedEditorsInSightAlongTheBottom)
{
    Start();
    for (int i = 0; i < 3; ++i)
        Form().NewMenuClick();
    const QList<editor::TEditChild*> editors = Form().Children().Editors();
    editors[1]->showMinimized();
    Settle();
    editors[1]->move(50, 10);
    Form().Frame().TileMenu->trigger();
    Settle();
    const QRect icon = editors[1]->geometry();
    EXPECT_EQ(icon.bottom() + 1, Form().MdiArea()->viewport()->height());
    // Only the two editors that are not minimized are tiled. Each takes the full width, so they
    // lie one above the other.
    for (const int i : {0, 2}) {
        EXPECT_FALSE(editors[i]->geometry().intersects(icon)) << "editor " << i << " covers the minimized one";
        EXPECT_EQ(editors[i]->width(), Form().MdiArea()->viewport()->width());
    }
    const int lowest = std::max(editors[0]->geometry().bottom(), editors[2]->geometry().bottom());
    // Neither a gap nor an overlap is allowed: if the icon starts at row 270, the lowest tiled
    // editor ends at row 269.
    EXPECT_EQ(lowest + 1, icon.top()) << "the tiled editors take the room above the icon";
}

TEST_F(MenusTest, PrintSetupAndAboutShowTheirDialogs)
{
    Start();
    dialogs.ExpectPrinterSetup();
    Form().MainMenu().PrintSetupMenu->trigger();
    bool aboutShown = false;
    // This is set up before the trigger, which returns only when the dialog has closed. The lambda
    // may therefore hold aboutShown by reference, and it closes whichever dialog came up so that
    // the test goes on.
    WhenModal([&](QWidget* dialog) {
        aboutShown = dialog == static_cast<QWidget*>(Form().About());
        dialog->close();
    });
    Form().Frame().HelpAboutMenu->trigger();
    EXPECT_TRUE(aboutShown);
}

TEST_F(MenusTest, TileStacksTheEditorsAndLeavesTheErrorWindowInItsPlace)
{
    Start();
    Form().NewMenuClick();
    Form().NewMenuClick();
    Form().Frame().TileMenu->trigger();
    // Tiling must not bring up the Error window while it is hidden.
    EXPECT_FALSE(Form().ErrorsWindow()->isVisible());

    Form().Frame().ErrorsMenu->trigger();
    const QRect errorsPlace = Form().ErrorsWindow()->geometry();
    Form().Frame().TileMenu->trigger();
    Settle();
    EXPECT_TRUE(Form().ErrorsWindow()->isVisible());
    EXPECT_EQ(Form().ErrorsWindow()->geometry(), errorsPlace);
    const QList<editor::TEditChild*> editors = Form().Children().Editors();
    const QRect a = editors[0]->geometry();
    const QRect b = editors[1]->geometry();
    EXPECT_EQ(a.width(), Form().MdiArea()->viewport()->width());
    EXPECT_EQ(a.width(), b.width());
    // Either editor may be the upper one. Since bottom() is the last row inside, the strict
    // comparison means that they share no row.
    EXPECT_TRUE(a.bottom() < b.top() || b.bottom() < a.top()) << "one above the other";
}

}  // namespace
}  // namespace guitest

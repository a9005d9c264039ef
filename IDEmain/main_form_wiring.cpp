// Which handler each menu item and tool-bar button of the main window runs.
#include <QAction>
#include <QToolButton>

#include "main_form.h"
#include "tool_bar.h"

namespace idemain {

// MainMenu, Frame, RecentItems and ToolBar must be filled before this runs, as the items are read
// here once; an action added to RecentItems later gets no handler. Call it once: a second call
// would connect everything again, and each click would run its handler twice.
void TMainForm::ConnectCommands()
{
    // The handlers take no arguments, so the checked flag that triggered carries is dropped. With
    // this as receiver, Qt ends the connections when the form is destroyed.
    const auto on = [this](QAction* item, void (TMainForm::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    on(MainMenu.NewMenu, &TMainForm::NewMenuClick);
    on(MainMenu.OpenMenu, &TMainForm::OpenMenuClick);
    on(MainMenu.SaveAllMenu, &TMainForm::SaveAllMenuClick);
    on(MainMenu.PrintSetupMenu, &TMainForm::PrintSetupMenuClick);
    on(MainMenu.ExitMenu, &TMainForm::ExitMenuClick);
    // The recent items share one handler, which needs to know the item chosen. Capturing item by
    // value matters: the loop variable is gone by the time of a click.
    for (QAction* item : RecentItems)
        connect(item, &QAction::triggered, this, [this, item] { MRUClick(item); });

    on(Frame.RunProgramMenu, &TMainForm::RunProgramMenuClick);
    on(Frame.BuildProgramMenu, &TMainForm::BuildProgramMenuClick);
    on(Frame.CompileFileMenu, &TMainForm::CompileFileMenuClick);
    on(Frame.FullRebuildMenu, &TMainForm::FullRebuildMenuClick);
    on(Frame.HaltProgramMenu, &TMainForm::HaltProgramMenuClick);
    on(Frame.ReformatMenu, &TMainForm::ReformatMenuClick);
    on(Frame.GenerateBodyMenu, &TMainForm::GenerateBodyMenuClick);
    on(Frame.OptionsMenu, &TMainForm::OptionsMenuClick);
    on(Frame.TileMenu, &TMainForm::TileMenuClick);
    on(Frame.CascadeMenu, &TMainForm::CascadeMenuClick);
    on(Frame.ArrangeAllMenu, &TMainForm::ArrangeAllMenuClick);
    on(Frame.ErrorsMenu, &TMainForm::ErrorsMenuClick);
    on(Frame.HelpIndexMenu, &TMainForm::HelpIndexMenuClick);
    on(Frame.HelpAboutMenu, &TMainForm::HelpAboutMenuClick);
    ConnectToolBar();
}

void TMainForm::ConnectToolBar()
{
    const auto on = [this](QToolButton* button, void (TMainForm::*handler)()) {
        connect(button, &QToolButton::clicked, this, handler);
    };
    on(ToolBar->NewButton, &TMainForm::NewMenuClick);
    on(ToolBar->OpenButton, &TMainForm::OpenMenuClick);
    on(ToolBar->SaveButton, &TMainForm::SaveButtonClick);
    on(ToolBar->PrintButton, &TMainForm::PrintButtonClick);
    on(ToolBar->CutButton, &TMainForm::CutButtonClick);
    on(ToolBar->CopyButton, &TMainForm::CopyButtonClick);
    on(ToolBar->PasteButton, &TMainForm::PasteButtonClick);
    on(ToolBar->FindButton, &TMainForm::FindButtonClick);
    on(ToolBar->ReplaceButton, &TMainForm::ReplaceButtonClick);
    // Run, Build, Compile, Halt and Help reuse the menu's handlers, as New and Open do, so button
    // and menu item can't drift apart.
    on(ToolBar->RunButton, &TMainForm::RunProgramMenuClick);
    on(ToolBar->BuildButton, &TMainForm::BuildProgramMenuClick);
    on(ToolBar->CompileButton, &TMainForm::CompileFileMenuClick);
    on(ToolBar->HaltButton, &TMainForm::HaltProgramMenuClick);
    on(ToolBar->HelpButton, &TMainForm::HelpIndexMenuClick);
}

}  // namespace idemain

// The decisions of the Run menu's commands, as plain functions of a small
// state: which commands are enabled, what the caption adds, and whether
// Build Program and Run Program skip, build, or run. The main window only
// gathers the state and carries the decision out.
#pragma once

#include <string>

namespace idemain {

// What the window is doing, as far as its commands care.
struct WindowState {
    bool editorActive = false;     // the active child is an editor
    bool toolRunning = false;      // a compiler run is under way
    bool programRunning = false;   // a program runs through conpause
    bool buildsHeldByRun = false;  // a program run began, and no child was activated since, nor a tool run ended
};

// The enabled state of the Run menu's commands (each button follows its item).
struct EnabledCommands {
    bool run = false;
    bool build = false;
    bool compile = false;
    bool fullRebuild = false;
    bool halt = false;
    bool operator==(const EnabledCommands&) const = default;
};

// Run Program, Build Program and Compile File are off for the whole of a
// tool run, whichever child is activated meanwhile: a run started then
// could only fail on the log the first holds. Run Program is also off for
// the whole of a program run, so that a second run never takes the place
// of the first; Build Program and Compile File are off from the start of a
// program run until a child is activated or a tool run ends. Full Rebuild
// needs an editor alone; Halt Program, a program run alone.
EnabledCommands CommandsEnabled(const WindowState& state);

// What follows the application's name in the caption: the tool run, which
// ends first, wins over the program run, which the caption shows again
// once the tool run is over.
std::string CaptionSuffix(const WindowState& state);

// What a build of the active editor knows before it begins.
struct BuildFacts {
    bool saved = true;              // Save All wrote every modified editor
    bool lastBuiltIsActive = false; // the active editor is the one last built without failure
    bool recompile = false;         // "Recompile everything" is ticked
    bool lastRunFailed = false;     // the last tool run of any command failed or did not start
};

enum class BuildStep {
    Stop,     // a file could not be written: nothing is built or run
    UpToDate, // the program is taken as up to date: nothing runs
    RunTool,  // the tool runs
};

// Build Program, and the first step of Run Program.
BuildStep DecideBuild(const BuildFacts& facts);

enum class RunStep {
    Stop,        // nothing runs, and nothing more is said
    RunProgram,  // the program starts
    BuildFirst,  // the tool builds it, and AfterBuild decides then
};

// Run Program as it begins: an up-to-date program runs only when the last
// tool run succeeded, so that after a failed Compile File nothing runs
// until the next successful build.
RunStep DecideRun(const BuildFacts& facts);

// What Run Program does once its build has ended.
struct AfterBuild {
    bool sayThereAreErrors = false;  // the build left lines, warnings only included
    bool runProgram = false;         // the build succeeded and was of the editor still open
    bool operator==(const AfterBuild&) const = default;
};
AfterBuild DecideAfterBuild(bool failed, bool linesLeft, bool builtEditorRecorded);

}  // namespace idemain

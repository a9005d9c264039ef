/*
 * Each function maps the facts it is given to a decision and keeps nothing between calls, so the
 * caller must pass fresh facts each time. DecideRun starts from DecideBuild, so Run Program and
 * Build Program share one judgement of what is up to date.
 */
#include "IDEmain/command_rules.h"

namespace idemain {

EnabledCommands CommandsEnabled(const WindowState& state)
{
    EnabledCommands enabled;
    const bool editorIdle = state.editorActive && !state.toolRunning;
    enabled.run = editorIdle && !state.programRunning;
    enabled.build = editorIdle && !state.buildsHeldByRun;
    enabled.compile = enabled.build;
    enabled.fullRebuild = state.editorActive;
    enabled.halt = state.programRunning;
    return enabled;
}

std::string CaptionSuffix(const WindowState& state)
{
    if (state.toolRunning)
        return " - [Compiling]";
    if (state.programRunning)
        return " - [Running]";
    return {};
}

BuildStep DecideBuild(const BuildFacts& facts)
{
    if (!facts.saved)
        return BuildStep::Stop;
    if (facts.lastBuiltIsActive && !facts.recompile)
        return BuildStep::UpToDate;
    return BuildStep::RunTool;
}

RunStep DecideRun(const BuildFacts& facts)
{
    switch (DecideBuild(facts)) {
    case BuildStep::Stop:
        return RunStep::Stop;
    case BuildStep::UpToDate:
        return facts.lastRunFailed ? RunStep::Stop : RunStep::RunProgram;
    case BuildStep::RunTool:
        break;
    }
    return RunStep::BuildFirst;
}

AfterBuild DecideAfterBuild(bool failed, bool linesLeft, bool builtEditorRecorded)
{
    // The two answers are independent: a build that succeeds with warnings (false, true, true)
    // gives both the notice and the run.
    return {linesLeft, !failed && builtEditorRecorded};
}

}  // namespace idemain

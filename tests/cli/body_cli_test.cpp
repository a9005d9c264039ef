// kestrix-tools body, run as a user runs it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/run_process.h"

using testsupport::RunProcess;

namespace {

// Runs the built kestrix-tools program with its body command and compares exit code, standard
// output and standard error with exact texts. The text goes in through a file or, with the file
// name "-", through standard input. The expected exit codes form a scheme: 0 with the body on
// standard output, 1 when the text was read but gives no body, 2 for a wrong call or a file that
// cannot be opened. Outside the help and the success cases the message belongs on standard error
// and standard output stays empty.
const std::string kTools = KESTRIX_TOOLS_PATH;

// Indented by three blanks, so that the tab expected by default cannot have been copied from the
// input.
const std::string kSpec = "package P is\n   procedure Q (X : T);\nend P;\n";

TEST(BodyCli, WritesTheBodyOfAFileWithAFinalLineEnd)
{
    const auto file = std::filesystem::path(testing::TempDir()) / "kestrix-body-p.ads";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // child process opens the file.
    std::ofstream(file, std::ios::binary) << kSpec;
    const auto result = RunProcess(kTools, {"body", file.string()});
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "package body P is\n\tprocedure Q  (X : T) is\n\tbegin\n\t\tnull;\n\tend Q;\nend P;\n");
    EXPECT_EQ(result.err, "");
}

TEST(BodyCli, IndentOptionGivesBlanksOrATab)
{
    const struct {
        std::vector<std::string> args;
        std::string firstBodyLine;
    } cases[] = {
        {{"body", "--indent", "3", "-"}, "   procedure Q  (X : T) is\n"},
        {{"body", "--indent=0", "-"}, "procedure Q  (X : T) is\n"},
        {{"body", "-", "--indent", "tab"}, "\tprocedure Q  (X : T) is\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunProcess(kTools, c.args, kSpec);
        // Every row needs at least three arguments, as args[2] labels a failure.
        EXPECT_EQ(result.exitCode, 0) << c.args[2];
        // Compares the start of the second line only. "package body P is" has 17 characters, so
        // the line feed is at 17 and the comparison starts at 18. Without a line feed, npos + 1
        // wraps to 0 and substr still gets a valid position.
        EXPECT_EQ(result.out.substr(result.out.find('\n') + 1, c.firstBodyLine.size()), c.firstBodyLine);
    }
}

TEST(BodyCli, NoBodyToGenerateIsToldOnStderrWithExitOne)
{
    const struct {
        std::string text;
        std::string err;
    } cases[] = {
        {"package body P is\nend P;", "Package bodies can only be generated from package specifications\n"},
        {"package P is\n   X : Integer;\nend P;", "This package does not require a body\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunProcess(kTools, {"body", "-"}, c.text);
        EXPECT_EQ(result.exitCode, 1) << c.text;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(BodyCli, WrongCallsGiveOneLineAndExitTwo)
{
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"body"}, "kestrix-tools: missing FILE argument\n"},
        {{"body", "--indent"}, "kestrix-tools: --indent needs a value\n"},
        {{"body", "--indent", "17", "-"},
         "kestrix-tools: --indent takes 'tab' or a number of blanks from 0 to 16, not '17'\n"},
        {{"body", "--indent=-1", "-"},
         "kestrix-tools: --indent takes 'tab' or a number of blanks from 0 to 16, not '-1'\n"},
        {{"body", "--style", "-"}, "kestrix-tools: unknown option '--style'\n"},
        {{"body", "a.ads", "b.ads"}, "kestrix-tools: too many arguments: 'b.ads'\n"},
        {{"body", "/nonexistent/p.ads"}, "kestrix-tools: /nonexistent/p.ads: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        // The input is a good specification, so in the rows that name "-" only the option can
        // cause the failure; 17 and -1 lie just outside the range 0 to 16.
        const auto result = RunProcess(kTools, c.args, kSpec);
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
}

TEST(BodyCli, HelpNamesTheIndentOption)
{
    const auto result = RunProcess(kTools, {"body", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(result.out.rfind("Usage: kestrix-tools body [--indent tab|N] FILE\n", 0), 0u);
}

}  // namespace

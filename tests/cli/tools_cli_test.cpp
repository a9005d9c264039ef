// kestrix-tools tokens and filename, run as a user runs them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/token_dump.h"
#include "tests/support/gnat_corpus.h"
#include "tests/support/run_process.h"

using testsupport::RunProcess;

namespace {

// Tests the tokens and filename commands and what the commands have in common: help, version, "--"
// and the reports on wrong calls. The TokenDump tests call the escaping and dumping functions
// directly, within the test process; the ToolsCli tests start the built program on files in a
// directory of their own. The dump is compared with lines built from the lexer and
// EscapeTokenText, so the escaping is first checked against literal texts. Exit code 1 stands for
// readable text without a unit, 2 for a wrong call or an unreadable file.
const std::string kTools = KESTRIX_TOOLS_PATH;

class ToolsCli : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time out of each
        // other's directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("kestrix-cli-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns the full path, after the temporary stream has been closed and the bytes can be read
    // by a child process.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST(TokenDump, EscapesEveryByteThatIsNotPrintable)
{
    EXPECT_EQ(cli::EscapeTokenText("a\\b\tc\rd\ne"), "a\\\\b\\tc\\rd\\ne");
    // The blank and "~" are the two ends of the printable range and pass unchanged; 1F and 7F lie
    // just outside it and are escaped. The length 7 counts bytes, not characters of the literal's
    // spelling.
    EXPECT_EQ(cli::EscapeTokenText(std::string("\x01\x1F\x7F\x80\xFF ~", 7)), "\\x01\\x1F\\x7F\\x80\\xFF ~");
    // Built from a count because a string made from the literal "\0" would be empty.
    EXPECT_EQ(cli::EscapeTokenText(std::string(1, '\0')), "\\x00");
}

// Each byte value in tokens of every length from 1 to 17 bytes, short
// enough or not for the dump's block copy and with text enough after them
// or not: the dump's lines are the kind name, a TAB and EscapeTokenText of
// each token the lexer gives.
TEST(TokenDump, EveryByteInShortAndLongTokensIsWrittenAsEscapeTokenTextGivesIt)
{
    std::string text;
    // 256 values times 17 lengths make 4352 pieces. Values such as the line feed split a piece
    // into other tokens, which does no harm because the expected lines come from the lexer too.
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t length = 1; length <= 17; ++length)
            text += "-- " + std::string(length - 1, 'x') + static_cast<char>(byte) + "\nA_Name_Of_17_Chars";
    }
    text += std::string("\x7F\\");  // close to the end, where no block fits
    std::string expected;
    adatools::Lexer lexer;
    // GetToken moves pos on by itself; the loop relies on that to reach the end of the text.
    std::size_t pos = 1;
    adatools::TTokenKind kind;
    std::string_view token;
    // The test is at the bottom so that the end-of-text token gets its line as well, as it does in
    // the dump.
    do {
        lexer.GetToken(text, pos, kind, token);
        expected += std::string(adatools::TokenKindName(kind)) + '\t' + cli::EscapeTokenText(token) + '\n';
    } while (kind != adatools::tkEndOfText);
    std::ostringstream out;
    // A second lexer, so the dump does not depend on anything the first pass left in the other
    // one.
    adatools::Lexer dumping;
    cli::DumpTokens(dumping, text, out);
    // Not EXPECT_EQ, which would print both long texts when they differ.
    EXPECT_TRUE(out.str() == expected);
}

TEST_F(ToolsCli, TokensListsEveryTokenWithItsKind)
{
    // The carriage return is part of the line end and not of the comment, so "\r\n" comes out as a
    // single token.
    const auto file = Write("t.adb", "X := 'a'; -- c\r\n");
    const auto result = RunProcess(kTools, {"tokens", file});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              "tkWord\tX\ntkSpace\t \ntkDelimiter\t:=\ntkSpace\t \ntkCharacter\t'a'\ntkDelimiter\t;\n"
              "tkSpace\t \ntkComment\t-- c\ntkLineEnd\t\\r\\n\ntkEndOfText\t\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(ToolsCli, FilenameReadsAFileOrStandardInput)
{
    // The name comes from the unit in the text and not from x.ada: lower case, dots turned into
    // dashes, and .ads for a specification.
    auto result = RunProcess(kTools, {"filename", Write("x.ada", "package Ada.Strings.Bounded is")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "ada-strings-bounded.ads\n");

    // A subunit is named after its parent as well, P and Q giving p-q, and takes .adb as a body.
    result = RunProcess(kTools, {"filename", "-"}, "separate (P) procedure Q is begin null; end;");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "p-q.adb\n");
}

// A file is read at its size, standard input in chunks that grow: sizes
// around the first chunk (64 KiB) and well beyond it come through whole.
TEST_F(ToolsCli, FilesAndStandardInputAreReadWhole)
{
    // 2 is the smallest size that works, as the comment needs its two dashes and size - 2 is
    // unsigned. The three middle sizes end just before, at and just after 64 KiB.
    for (const std::size_t size : {std::size_t{2}, std::size_t{65535}, std::size_t{65536}, std::size_t{65537},
                                   std::size_t{300001}}) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        const std::string comment = "--" + std::string(size - 2, 'x');
        const std::string expected = "tkComment\t" + comment + "\ntkEndOfText\t\n";
        auto result = RunProcess(kTools, {"tokens", Write("c.adb", comment)});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out == expected) << "file: " << result.out.size() << " bytes out";
        result = RunProcess(kTools, {"tokens", "-"}, comment);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out == expected) << "standard input: " << result.out.size() << " bytes out";
    }
}

TEST_F(ToolsCli, FilenameWithoutAUnitSaysSoAndExitsOne)
{
    // A context clause alone names no unit. The call itself is right, hence exit code 1 and not 2.
    const auto result = RunProcess(kTools, {"filename", Write("w.ads", "with Ada.Text_IO;")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "File does not appear to be a valid Ada unit -- can't infer correct filename\n");
}

TEST_F(ToolsCli, WrongCallsAndBadFilesGiveOneLineAndExitTwo)
{
    const std::string missing = (dir_ / "missing.adb").string();
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, "kestrix-tools: missing command (try 'kestrix-tools --help')\n"},
        {{"frobnicate", "x"}, "kestrix-tools: unknown command 'frobnicate' (try 'kestrix-tools --help')\n"},
        {{"tokens"}, "kestrix-tools: missing FILE argument\n"},
        {{"filename", "a", "b"}, "kestrix-tools: too many arguments: 'b'\n"},
        {{"tokens", "--bogus"}, "kestrix-tools: unknown option '--bogus'\n"},
        {{"tokens", missing}, "kestrix-tools: " + missing + ": No such file or directory\n"},
        {{"filename", dir_.string()}, "kestrix-tools: " + dir_.string() + ": Is a directory\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunProcess(kTools, c.args);
        // Labelled with the message, since the first row has no arguments to show.
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
}

// Changes the working directory for the life of the object.
class WorkingDirectory {
public:
    // The initializer records the old directory before the body leaves it.
    explicit WorkingDirectory(const std::filesystem::path& dir) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    // Runs when the test body ends, before TearDown, so the process is no longer inside the
    // directory when that is removed.
    ~WorkingDirectory() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

TEST_F(ToolsCli, DoubleDashEndsTheOptionsOfEveryCommand)
{
    Write("-x.ads", "package X is\nprocedure P;\nend X;\n");
    Write("-y.adb", "procedure y is\nbegin\nnull;\nend y;\n");
    // Names starting with a dash reach the command only as relative names; the full paths from
    // Write start with the directory.
    const WorkingDirectory here(dir_);
    const struct {
        std::vector<std::string> args;
        std::string outStart;
    } cases[] = {
        {{"tokens", "--", "-x.ads"}, "tkWord\tpackage\n"},
        {{"filename", "--", "-x.ads"}, "x.ads\n"},
        {{"body", "--indent", "2", "--", "-x.ads"}, "package body X is\n"},
        {{"reformat", "--style=upper", "--", "-y.adb"}, "procedure Y is\n"},
        {{"reformat", "-i", "--", "-y.adb"}, ""},
    };
    for (const auto& c : cases) {
        const auto result = RunProcess(kTools, c.args);
        EXPECT_EQ(result.exitCode, 0) << c.args.front() << ": " << result.err;
        // An empty outStart matches any output, so the row with -i is really checked by the file's
        // contents after the loop.
        EXPECT_EQ(result.out.substr(0, c.outStart.size()), c.outStart) << c.args.front();
    }
    EXPECT_EQ(testsupport::ReadFileBytes(dir_ / "-y.adb"), "procedure Y is\nbegin\n\tnull;\nend Y;\n");
    // Here "--" comes after the name, too late to protect it.
    const auto before = RunProcess(kTools, {"tokens", "-x.ads", "--"});
    EXPECT_EQ(before.err, "kestrix-tools: unknown option '-x.ads'\n") << "an option before -- is still an option";
}

TEST_F(ToolsCli, AnUnreadableFileIsNamed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const auto file = Write("locked.adb", "procedure P;");
    // Takes away reading only from the file; TearDown can still delete it, since that depends on
    // the directory's permissions.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const auto result = RunProcess(kTools, {"tokens", file});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "kestrix-tools: " + file + ": Permission denied\n");
}

TEST_F(ToolsCli, HelpAndVersion)
{
    auto result = RunProcess(kTools, {"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("Usage: kestrix-tools COMMAND"), std::string::npos);
    EXPECT_NE(result.out.find("filename FILE"), std::string::npos);

    result = RunProcess(kTools, {"tokens", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("Usage: kestrix-tools tokens FILE\n", 0), 0u);

    result = RunProcess(kTools, {"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // The literals are joined at compile time, so KESTRIX_VERSION has to be a string literal.
    EXPECT_EQ(result.out, "kestrix-tools " KESTRIX_VERSION "\n");
}

}  // namespace

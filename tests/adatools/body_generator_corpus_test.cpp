// The body generator over real package specifications, those of the GNAT
// run-time library and of the Debian Ada libraries: every body it generates,
// compiled beside its specification with gcc -c -gnatc, gives no error but
// those the user resolves by writing the body's statements and declarations.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "adatools/body_generator.h"
#include "adatools/unit_filename.h"
#include "tests/support/gnat_corpus.h"
#include "tests/support/gnat_syntax.h"

using namespace adatools;

namespace {

// Where Debian's Ada -dev packages (libgnatcoll21-dev, libflorist2022-dev,
// ...) install their sources, one folder per library.
const std::filesystem::path kDebianAdaInclude = "/usr/share/ada/adainclude";

// What GNAT says of a generated body that the user completes by filling it
// in: the return statement of a function, the refinement of a package's
// abstract state, the full declaration of an incomplete type that the
// specification's private part leaves to the body.
const char* const kLeftToTheUser[] = {
    "missing \"return\" statement in function body",
    "requires refinement",
    "package body should have Refined_State",
    "missing full declaration for type",
};

struct GnatError {
    std::string file;  // as GNAT names it, such as "a-direct.adb"
    std::string text;  // after "error: "
};

// The errors in gcc's output, from its lines FILE:LINE:COLUMN: error: TEXT.
std::vector<GnatError> ErrorsOf(const std::string& messages)
{
    std::vector<GnatError> errors;
    std::istringstream lines(messages);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t marker = line.find(": error: ");
        if (marker == std::string::npos)
            continue;
        errors.push_back({line.substr(0, line.find(':')), line.substr(marker + 9)});
    }
    return errors;
}

bool LeftToTheUser(const GnatError& error)
{
    for (const char* text : kLeftToTheUser) {
        if (error.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// The file name GNAT expects for the unit in a source named spec: its own
// name, without a gprbuild variant suffix (gnatcoll-mmap-system__unix.ads
// holds GNATCOLL.Mmap.System). Note: the run-time library's file names are
// its own short names for predefined units, which GNAT takes under those
// names only, and with Ada 2022 syntax there (the [others => True] of
// Ada.Directories).
std::string SpecFileName(const std::filesystem::path& spec)
{
    const std::string stem = spec.stem().string();
    return stem.substr(0, stem.find("__")) + ".ads";
}

std::string BodyFileName(const std::string& specFileName)
{
    return specFileName.substr(0, specFileName.size() - 4) + ".adb";
}

struct CorpusFigures {
    std::size_t specs = 0;
    std::size_t noBody = 0;
    std::size_t bodies = 0;
    std::size_t compiling = 0;  // apart from what is left to the user
    // Of those compiling, the bodies whose specification alone does not
    // compile here, judged without the specification's own errors.
    std::size_t specFails = 0;
};

// The errors of a failed compilation that are the generator's: not left to
// the user, and not the specification's own. When the specification alone
// does not compile here (an unimplemented unit, a variant file that the
// library installs under another name), its errors and those GNAT reports
// in it while compiling the body are its own.
std::vector<GnatError> GeneratorErrors(const std::vector<GnatError>& errors, const std::string& specFileName,
                                       const testsupport::SyntaxResult* specAlone)
{
    std::set<std::string> specErrors;
    if (specAlone) {
        for (const GnatError& error : ErrorsOf(specAlone->messages))
            specErrors.insert(error.text);
    }
    std::vector<GnatError> own;
    for (const GnatError& error : errors) {
        if (LeftToTheUser(error))
            continue;
        if (specAlone && (error.file == specFileName || specErrors.count(error.text)))
            continue;
        own.push_back(error);
    }
    return own;
}

// Generates the body of every specification among sources, compiles each
// beside its specification with gcc -c -gnatc and the switches, and fails
// the test for every body with an error of the generator's.
CorpusFigures CheckCorpus(const std::vector<testsupport::SourceFile>& sources, const std::vector<std::string>& switches)
{
    CorpusFigures figures;
    std::vector<testsupport::SyntaxJob> bodies;
    for (const auto& file : sources) {
        Lexer lexer;
        if (!GetFilename(lexer, file.text).ends_with(".ads"))
            continue;
        ++figures.specs;
        const GeneratedBody result = GenerateBodyText(lexer, file.text, "   ");
        if (result.outcome == BodyOutcome::NoBodyNeeded) {
            ++figures.noBody;
            continue;
        }
        EXPECT_EQ(result.outcome, BodyOutcome::Generated) << file.path;
        const std::string specName = SpecFileName(file.path);
        bodies.push_back({BodyFileName(specName), result.body, {{specName, file.text}}});
    }
    figures.bodies = bodies.size();
    std::vector<std::string> gnatc{"-gnatc"};
    gnatc.insert(gnatc.end(), switches.begin(), switches.end());
    const auto results = testsupport::GnatCheck(bodies, gnatc);

    std::vector<testsupport::SyntaxJob> failedSpecs;
    std::vector<std::size_t> failed;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (!results[i].ok) {
            failed.push_back(i);
            const auto& [specName, specText] = bodies[i].beside.front();
            failedSpecs.push_back({specName, specText});
        }
    }
    const auto specResults = testsupport::GnatCheck(failedSpecs, gnatc);
    figures.compiling = bodies.size() - failed.size();
    for (std::size_t k = 0; k < failed.size(); ++k) {
        const std::size_t i = failed[k];
        const std::vector<GnatError> errors = ErrorsOf(results[i].messages);
        const testsupport::SyntaxResult* specAlone = specResults[k].ok ? nullptr : &specResults[k];
        if (!errors.empty() && GeneratorErrors(errors, bodies[i].beside.front().first, specAlone).empty()) {
            ++figures.compiling;
            figures.specFails += specAlone != nullptr;
        } else
            ADD_FAILURE() << bodies[i].fileName << ":\n" << results[i].messages;
    }
    return figures;
}

void PrintFigures(const char* corpus, const CorpusFigures& figures)
{
    std::cout << corpus << ": specifications " << figures.specs << ", no body needed " << figures.noBody
              << ", bodies generated " << figures.bodies << ", compiling with gcc -c -gnatc but for what is "
              << "left to the user " << figures.compiling << " (" << figures.specFails
              << " of them beside a specification that does not compile alone)\n";
}

TEST(BodyGeneratorCorpus, RunTimeLibraryBodiesCompileButForWhatIsLeftToTheUser)
{
    const CorpusFigures figures = CheckCorpus(testsupport::GnatRuntimeSources(), {});
    ASSERT_GT(figures.specs, 100u) << "the GNAT run-time library was not found";
    PrintFigures("GNAT run-time library", figures);
}

// Every .ads of the Debian Ada libraries, each library's folder given to
// GNAT with -I, so that their units see one another.
TEST(BodyGeneratorCorpus, DebianAdaLibraryBodiesCompileButForWhatIsLeftToTheUser)
{
    std::vector<testsupport::SourceFile> sources;
    std::vector<std::string> includes;
    if (std::filesystem::is_directory(kDebianAdaInclude)) {
        for (const auto& library : std::filesystem::directory_iterator(kDebianAdaInclude)) {
            if (!library.is_directory())
                continue;
            includes.push_back("-I" + library.path().string());
            for (const auto& entry : std::filesystem::directory_iterator(library.path())) {
                if (entry.is_regular_file() && entry.path().extension() == ".ads")
                    sources.push_back({entry.path(), testsupport::ReadFileBytes(entry.path())});
            }
        }
    }
    std::sort(sources.begin(), sources.end(),
              [](const testsupport::SourceFile& a, const testsupport::SourceFile& b) { return a.path < b.path; });
    const CorpusFigures figures = CheckCorpus(sources, includes);
    ASSERT_GT(figures.specs, 100u) << "no Ada library sources under " << kDebianAdaInclude
                                   << " (Debian's libgnatcoll21-dev, libflorist2022-dev)";
    PrintFigures("Debian Ada libraries", figures);
}

}  // namespace

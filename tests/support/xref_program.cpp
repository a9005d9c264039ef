/*
 * Writes a fixed set of Ada sources into a folder and compiles them with gnatmake, which leaves
 * the ALI files beside them. A compiler that cannot be started or that fails is reported in the
 * problem text rather than thrown, so callers have to look at it before using the ALI files. The
 * shared variant does this once in a fresh temporary folder and hands out the same result on later
 * calls.
 */
#include "tests/support/xref_program.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/support/run_process.h"

namespace testsupport {
namespace {

// Line numbers matter: the tests name the places of these texts.
constexpr const char* kShapesSpec =
    "package Shapes is\n"
    "   type Shape is private;\n"
    "   function Area (S : Shape) return Integer;\n"
    "   function Area (Side : Integer) return Integer;\n"
    "   function \"+\" (L, R : Shape) return Shape;\n"
    "   procedure Report (S : Shape);\n"
    "   generic\n"
    "      type Item is private;\n"
    "   function Twice (X : Item) return Item;\n"
    "private\n"
    "   type Shape is record\n"
    "      Side : Integer := 2;\n"
    "   end record;\n"
    "end Shapes;\n";

constexpr const char* kShapesBody =
    "package body Shapes is\n"
    "   function Area (S : Shape) return Integer is\n"
    "   begin\n"
    "      return S.Side * S.Side;\n"
    "   end Area;\n"
    "\n"
    "   function Area (Side : Integer) return Integer is\n"
    "   begin\n"
    "      return Side * Side;\n"
    "   end Area;\n"
    "\n"
    "   function \"+\" (L, R : Shape) return Shape is\n"
    "   begin\n"
    "      return (Side => L.Side + R.Side);\n"
    "   end \"+\";\n"
    "\n"
    "   procedure Report (S : Shape) is separate;\n"
    "\n"
    "   function Twice (X : Item) return Item is\n"
    "   begin\n"
    "      return X;\n"
    "   end Twice;\n"
    "end Shapes;\n";

constexpr const char* kReportBody =
    "with Ada.Text_IO;\n"
    "separate (Shapes)\n"
    "procedure Report (S : Shape) is\n"
    "begin\n"
    "\tAda.Text_IO.Put_Line (Integer'Image (Area (S)));\n"
    "end Report;\n";

constexpr const char* kMain =
    "with Shapes;\n"
    "with Ada.Text_IO;\n"
    "procedure Main is\n"
    "   function Double is new Shapes.Twice (Integer);\n"
    "   package IO renames Ada.Text_IO;\n"
    "   use type Shapes.Shape;\n"
    "   \xcf\x80 : constant Integer := 3;\n"
    "   S : Shapes.Shape;\n"
    "begin\n"
    "   S := S + S;\n"
    "   Shapes.Report (S);\n"
    "   IO.Put_Line (Integer'Image (Shapes.Area (\xcf\x80) + Double (2)));\n"
    "\tIO.Put_Line (Integer'Image (Shapes.Area (S)));\n"
    "end Main;\n";

}  // namespace

// Note: compiled only, as the ALI files come from compiling; binding would
// write its files into the current folder, which tests running side by side
// share.
XrefProgram BuildXrefProgram(const std::filesystem::path& dir)
{
    const std::pair<const char*, const char*> files[] = {{"shapes.ads", kShapesSpec},
                                                         {"shapes.adb", kShapesBody},
                                                         {"shapes-report.adb", kReportBody},
                                                         {"main.adb", kMain}};
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before gnatmake starts.
    for (const auto& [name, text] : files)
        std::ofstream(dir / name, std::ios::binary) << text;
    const std::string d = dir.string();
    XrefProgram program{dir, {}};
    try {
        // -aI lets gnatmake find the sources in dir, and -D puts the objects and ALI files there
        // instead of in the current folder.
        const ProcessResult make = RunProcess("gnatmake", {"-q", "-c", "-gnatW8", "-aI" + d, "-D", d, d + "/main.adb"});
        if (make.exitCode != 0)
            program.problem = "gnatmake failed: " + make.out + make.err;
    } catch (const std::runtime_error& error) {
        program.problem = error.what();
    }
    return program;
}

const XrefProgram& SharedXrefProgram()
{
    struct Built {
        XrefProgram program;
        Built()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "kestrix-xref-XXXXXX").string();
            // mkdtemp overwrites the six X characters in place, so pattern holds the real folder
            // name afterwards.
            if (!::mkdtemp(pattern.data()))
                throw std::runtime_error("mkdtemp failed");
            program = BuildXrefProgram(pattern);
        }
        ~Built()
        {
            std::error_code ignored;
            // The error_code overload reports failure without throwing, which matters in a
            // destructor running at exit.
            std::filesystem::remove_all(program.dir, ignored);
        }
    };
    // A local static is built on the first call only; if its constructor throws, the next call
    // tries again.
    static const Built built;
    return built.program;
}

}  // namespace testsupport

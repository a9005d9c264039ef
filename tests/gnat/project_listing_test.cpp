/*
 * Checks what is read out of two tool listings: the source and object folders from the verbose
 * output of gprls, and the executables from the list of files gprclean would delete. Both are
 * plain text without markers, so the readers go by headings and by the order of lines.
 */
#include <gtest/gtest.h>

#include "gnat/project_listing.h"

namespace {

// As gprls 2023 prints it with -v, after the configuration lines.
constexpr const char* kGprlsVerbose =
    "Checking configuration /tmp/GNAT-TEMP-000003.TMP\n"
    "   Adding directory \"/usr/share/gpr\"\n"
    "\n"
    "GPRLS Pro 18.0w (19940713) (x86_64-linux-gnu)\n"
    "\n"
    "Source Search Path:\n"
    "   /home/me/demo/src/\n"
    "   /home/me/demo/src/sub dir/\n"
    "   /usr/lib/gcc/x86_64-linux-gnu/12//adainclude/\n"
    "\n"
    "Object Search Path:\n"
    "   /home/me/demo/obj/\r\n"
    "   /usr/lib/gcc/x86_64-linux-gnu/12//adalib/\n"
    "\n"
    "Project Search Path:\n"
    "   <Current_Directory>\n"
    "   /usr/share/gpr/\n";

TEST(ProjectListingTest, FoldersAreTheSourceAndObjectSearchPaths)
{
    // Each folder loses its closing slash, and a CR before the line end goes too, but a blank or a
    // double slash inside the path stays. Folders under the project search path are left out, as
    // are the configuration lines before the headings.
    const gnat::ProjectFolders folders = gnat::FoldersOfListing(kGprlsVerbose);
    EXPECT_EQ(folders.sources, (std::vector<std::string>{"/home/me/demo/src", "/home/me/demo/src/sub dir",
                                                         "/usr/lib/gcc/x86_64-linux-gnu/12//adainclude"}));
    EXPECT_EQ(folders.objects,
              (std::vector<std::string>{"/home/me/demo/obj", "/usr/lib/gcc/x86_64-linux-gnu/12//adalib"}));
    EXPECT_EQ(gnat::FoldersOfListing("demo.gpr:3:04: error: unknown attribute\n"), gnat::ProjectFolders{});
}

TEST(ProjectListingTest, ExecutablesAreNamedJustBeforeTheirBinderFiles)
{
    // Two mains, the second renamed into bin/ by Builder'Executable, and a
    // third not built yet, so gprclean has no executable of it to list.
    const char* listing =
        "/p/obj/helper.o\n"
        "/p/obj/helper.ali\n"
        "/p/obj/main.adb.stderr\n"
        "/p/bin/main\n"
        "/p/obj/b__main.o\n"
        "/p/obj/b__main.ads\n"
        "/p/obj/b__main.ali\n"
        "/p/obj/main.bexch\n"
        "/p/bin/other_prog.run\n"
        "/p/obj/b__other.o\n"
        "/p/obj/b__other.adb\n"
        "/p/obj/third.ali\n"
        "/p/obj/b__third.ads\n";
    // The name comes from the binder file and the path from the line before it: b__other.o follows
    // /p/bin/other_prog.run, which gives other with that path. The line before b__third.ads is
    // third.ali, which must not be taken for an executable.
    EXPECT_EQ(gnat::ExecutablesOfListing(listing),
              (std::vector<gnat::MainExecutable>{{"main", "/p/bin/main"}, {"other", "/p/bin/other_prog.run"}}));
    EXPECT_TRUE(gnat::ExecutablesOfListing("").empty());
}

}  // namespace

// The settings file: its text read and written as Qt's INI reader and
// writer read and write text values, and the file itself read and written
// by the rules of a source file.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QSettings>
#include <QTemporaryDir>

#include "runs/handover_file.h"
#include "settings/ini_text.h"
#include "settings/settings_store.h"
#include "tests/support/gnat_corpus.h"

namespace {

namespace fs = std::filesystem;
using platform::FormatIni;
using platform::IniValues;
using platform::ParseIni;

// Values that Qt's writer quotes or escapes, or reads with a twist.
const char* const kTrickyValues[] = {
    "plain", "", " leading blank", "trailing blank ", "a,b", "a;b", "x=y", "say \"hi\"", "back\\slash",
    "line\nbreak\r\n", "tab\there", "\x01" "7 after a control", "@at", "@@two", "ünïcödé €", "/p/a b/c.adb",
};

TEST(IniText, QtReadsWhatIsWrittenAndWhatQtWritesReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Note: a file name per value, as Qt's readers share what they read of a
    // file and may not see a rewrite within the same second.
    int count = 0;
    for (const char* value : kTrickyValues) {
        ++count;
        const QString ours = dir.filePath(QString("ours%1.conf").arg(count));
        const QString theirs = dir.filePath(QString("theirs%1.conf").arg(count));
        std::ofstream(ours.toStdString(), std::ios::binary) << FormatIni({{{"Files", "MRU1"}, value}, {{"Settings", "Top"}, "1"}});
        EXPECT_EQ(QSettings(ours, QSettings::IniFormat).value("Files/MRU1").toString().toStdString(), value);
        {
            QSettings writer(theirs, QSettings::IniFormat);
            writer.setValue("Files/MRU1", QString::fromUtf8(value));
        }
        const std::optional<IniValues> read = ParseIni(testsupport::ReadFileBytes(theirs.toStdString()));
        ASSERT_TRUE(read.has_value()) << value;
        EXPECT_EQ(read->at({"Files", "MRU1"}), value);
        EXPECT_EQ(ParseIni(FormatIni({{{"Files", "MRU1"}, value}})), (IniValues{{{"Files", "MRU1"}, value}})) << value;
    }
}

TEST(IniText, HandWrittenTextReadsAsMeantAndOtherTextIsNoSettingsFile)
{
    const struct {
        const char* text;
        std::optional<IniValues> values;
    } cases[] = {
        {"; a comment\r\n[Settings]\r\n  TabSize = 4  \r\n# another\r\n\r\nFontName=Liberation Mono\n",
         IniValues{{{"Settings", "TabSize"}, "4"}, {{"Settings", "FontName"}, "Liberation Mono"}}},
        {"Top=1\n[Files]\nMRU1=\"/a, b\"\n", IniValues{{{"General", "Top"}, "1"}, {{"Files", "MRU1"}, "/a, b"}}},
        {"[Settings]\nName=\\x41\\102\\q\n", IniValues{{{"Settings", "Name"}, "ABq"}}},
        {"[Settings]\nName=\\x4142 \\xfffffffffff\n", IniValues{{{"Settings", "Name"}, "\xe4\x85\x82 \xef\xbf\xbd"}}},
        {"", IniValues{}},
        {"[Settings]\nno equals sign\n", std::nullopt},
        {"[Settings\nA=1\n", std::nullopt},
        {"=1\n", std::nullopt},
        {"\x7f" "ELF\x02\x01", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIni(c.text), c.values) << c.text;
}

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
    static QString Q(const std::string& path) { return QString::fromStdString(path); }

    QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, ALinkIsFollowedAndStaysALinkAndTheModeIsKept)
{
    const std::string target = Path("real.conf"), link = Path("Kestrix.conf");
    std::ofstream(target) << "[Files]\nMRU3=/kept.adb\n";
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink("real.conf", link);
    platform::SettingsStore store(Q(link));
    EXPECT_EQ(store.ReadProblem(), QString());
    EXPECT_EQ(store.ReadString("Files", "MRU3", {}), "/kept.adb");
    store.WriteInteger("Settings", "TabSize", 3);
    EXPECT_EQ(store.Flush(), QString());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testsupport::ReadFileBytes(target), "[Files]\nMRU3=/kept.adb\n\n[Settings]\nTabSize=3\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A FIFO, a device node (root only: made in the test's own folder) and a
// directory, each named directly or through a link: read as empty at once,
// with one problem to tell, and left as they are at the flush.
TEST_F(SettingsFileTest, ATargetThatIsNoRegularFileIsNotReadNorWritten)
{
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod(Path("device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);  // as /dev/null
    }
    fs::create_directory(Path("folder"));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"fifo", "Not a regular file"}, {"device", "Not a regular file"}, {"folder", "Is a directory"}};
    for (const auto& c : cases) {
        if (!fs::exists(fs::symlink_status(Path(c.name))))
            continue;
        const std::string link = Path("link");
        fs::remove(link);
        fs::create_symlink(c.name, link);
        for (const std::string& path : {Path(c.name), link}) {
            const auto type = fs::status(path).type();
            platform::SettingsStore store(Q(path));
            EXPECT_EQ(store.ReadProblem(), "Cannot read the settings in \"" + Q(path) + "\": " + c.reason +
                                               ". Kestrix starts with the default settings and will not save them there.");
            EXPECT_EQ(store.ReadInteger("Settings", "TabSize", 7), 7);
            store.WriteInteger("Settings", "TabSize", 3);
            EXPECT_EQ(store.Flush(), QString()) << "the problem was told once, at the start";
            EXPECT_EQ(fs::status(path).type(), type) << path;
        }
    }
    if (!root)
        GTEST_SKIP() << "checked without a device node (needs root)";
}

// A target that becomes a FIFO after the start is refused at the flush,
// with the reason.
TEST_F(SettingsFileTest, ATargetReplacedByAFifoIsRefusedWithTheReason)
{
    const std::string path = Path("Kestrix.conf");
    platform::SettingsStore store(Q(path));
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    store.WriteInteger("Settings", "TabSize", 3);
    EXPECT_EQ(store.Flush(), "Not a regular file");
    EXPECT_TRUE(fs::is_fifo(path));
}

// conpause finds the hand-over file in the home the user database gives
// when HOME is unset or empty; kestrix must find the same file.
TEST(SettingsFilePath, FollowsXdgConfigHomeThenHomeThenTheUserDatabase)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const QString databaseHome = QFile::decodeName(user->pw_dir);
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME"), hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const struct {
        const char* home;    // nullptr: unset
        const char* config;  // nullptr: unset
        QString folder;
    } cases[] = {
        {"/h", "/c", "/c/Kestrix"},
        {"/h", "relative", "/h/.config/Kestrix"},
        {"/h", nullptr, "/h/.config/Kestrix"},
        {nullptr, nullptr, databaseHome + "/.config/Kestrix"},
        {"", "", databaseHome + "/.config/Kestrix"},
    };
    for (const auto& c : cases) {
        for (const auto& [name, value] : {std::pair{"HOME", c.home}, std::pair{"XDG_CONFIG_HOME", c.config}}) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        EXPECT_EQ(platform::SettingsFilePath(), c.folder + "/Kestrix.conf") << (c.home ? c.home : "(unset)");
        EXPECT_EQ(platform::HandoverFilePath(), c.folder + "/Process");
    }
    hadHome ? qputenv("HOME", savedHome) : qunsetenv("HOME");
    hadConfig ? qputenv("XDG_CONFIG_HOME", savedConfig) : qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace

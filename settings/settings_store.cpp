#include "settings/settings_store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fileio/file_replace.h"
#include "settings/settings_values.h"

namespace platform {
namespace {

// A settings file larger than this is no settings file of ours.
constexpr std::size_t kLargestSettingsFile = 1 << 20;

IniKey Key(const QString& section, const QString& name) { return {section.toStdString(), name.toStdString()}; }

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString NotRegularReason(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? SystemReason(EISDIR) : QStringLiteral("Not a regular file");
}

struct FileText {
    std::string bytes;
    QString problem;  // why the file is not read, or ""
};

// Reads the file at path; a missing one (also where a file holds the
// place of its folder) is empty text. O_NONBLOCK: a FIFO
// put in the file's place after the check does not make the open wait.
FileText ReadSettingsText(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return {{}, errno == ENOENT || errno == ENOTDIR ? QString() : SystemReason(errno)};
    // A device is not even opened: opening some has effects of its own.
    if (!S_ISREG(info.st_mode))
        return {{}, NotRegularReason(info)};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, SystemReason(errno)};
    FileText text;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        text.problem = NotRegularReason(info);
    } else {
        char chunk[65536];
        ssize_t got = 0;
        while (text.bytes.size() <= kLargestSettingsFile && (got = ::read(fd, chunk, sizeof chunk)) > 0)
            text.bytes.append(chunk, static_cast<std::size_t>(got));
        if (got < 0)
            text.problem = SystemReason(errno);
    }
    ::close(fd);
    return text;
}

// HOME when set and not empty, else the home the user database gives: the
// rule conpause follows, so that both find the same hand-over file beside
// the settings (QDir::homePath would give "/" without HOME).
QString HomeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

}  // namespace

QString SettingsFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = HomeFolder() + QStringLiteral("/.config");
    return base + QStringLiteral("/Kestrix/Kestrix.conf");
}

SettingsStore::SettingsStore(const QString& path) : path_(path)
{
    const FileText text = ReadSettingsText(path);
    if (!text.problem.isEmpty()) {
        readProblem_ = QStringLiteral("Cannot read the settings in \"%1\": %2. Kestrix starts with the default "
                                      "settings and will not save them there.")
                           .arg(path, text.problem);
        return;
    }
    if (text.bytes.size() <= kLargestSettingsFile)
        values_ = ParseIni(text.bytes).value_or(IniValues{});
}

std::optional<std::string> SettingsStore::Value(const QString& section, const QString& name) const
{
    const auto found = values_.find(Key(section, name));
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

QString SettingsStore::ReadString(const QString& section, const QString& name, const QString& defaultValue) const
{
    const std::optional<std::string> value = Value(section, name);
    return value ? QString::fromStdString(*value) : defaultValue;
}

int SettingsStore::ReadInteger(const QString& section, const QString& name, int defaultValue) const
{
    return ReadNumberSetting(Value(section, name), defaultValue);
}

bool SettingsStore::ReadBool(const QString& section, const QString& name, bool defaultValue) const
{
    return ReadFlagSetting(Value(section, name), defaultValue);
}

void SettingsStore::WriteInteger(const QString& section, const QString& name, int value)
{
    WriteString(section, name, QString::number(value));
}

void SettingsStore::WriteBool(const QString& section, const QString& name, bool value)
{
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::WriteString(const QString& section, const QString& name, const QString& value)
{
    values_[Key(section, name)] = value.toStdString();
}

void SettingsStore::Remove(const QString& section, const QString& name) { values_.erase(Key(section, name)); }

QString SettingsStore::ReadProblem() const { return readProblem_; }

QString SettingsStore::Flush()
{
    if (!readProblem_.isEmpty())
        return {};
    // Note: the folder is made for the file the name ends at, not for the
    // folder of a link that points elsewhere; a missing one is made first.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path_).path()).toStdString(), error);
    if (error)
        return QString::fromStdString(error.message());
    const std::string reason = fileio::ReplaceFile(QFile::encodeName(path_).toStdString(), FormatIni(values_));
    return QString::fromStdString(reason);
}

QString SettingsStore::FilePath() const { return path_; }

}  // namespace platform

// The per-user settings file: $XDG_CONFIG_HOME/Kestrix/Kestrix.conf
// (~/.config when unset), an INI file with groups such as [Settings] and
// [Files], every value stored as text.
#pragma once

#include <optional>
#include <string>

#include <QString>

#include "settings/ini_text.h"

namespace platform {

// The settings file's full name, computed from the environment at each call.
QString SettingsFilePath();

class SettingsStore {
public:
    // Reads the file at path, through any symbolic links. A missing file
    // reads as empty; so does a file that is not a settings file (random
    // bytes, say), which the first Flush replaces by one holding only the
    // values written in this run. A target that is not a regular file (a
    // FIFO, a device, a directory) is never opened for reading (nothing
    // waits), reads as empty, and is never written: ReadProblem says so.
    explicit SettingsStore(const QString& path = SettingsFilePath());

    // Each reader gives defaultValue for a missing value and for text that
    // does not read as its type (see settings_values.h).
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;
    QString ReadString(const QString& section, const QString& name, const QString& defaultValue) const;

    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteBool(const QString& section, const QString& name, bool value);  // "1" or "0"
    void WriteString(const QString& section, const QString& name, const QString& value);
    // Takes the value out of the file, so that it reads as missing.
    void Remove(const QString& section, const QString& name);

    // The warning to give once when the file could not be read (and so
    // will not be written either), or "".
    QString ReadProblem() const;

    // Writes every value to the file as a source file is saved (see
    // fileio/file_replace.h: a symbolic link is followed and stays a link,
    // owner and mode are kept, a target that is not a regular file is
    // refused), making its folder when missing. Returns "" or the reason it
    // was not written; nothing is written, and "" returned, after a
    // ReadProblem, which has said so already.
    QString Flush();
    QString FilePath() const;

private:
    std::optional<std::string> Value(const QString& section, const QString& name) const;

    QString path_;
    QString readProblem_;
    IniValues values_;
};

}  // namespace platform

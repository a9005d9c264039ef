// The per-user settings file: $XDG_CONFIG_HOME/Kestrix/Kestrix.conf
// (~/.config when unset), an INI file with groups such as [Settings] and
// [Files], every value stored as text.
#pragma once

#include <memory>

#include <QString>

class QSettings;

namespace platform {

// The settings file's full name, computed from the environment at each call.
QString SettingsFilePath();

class SettingsStore {
public:
    // Opens the file at path; it is created, with its directory, at the first
    // write. A file that does not exist reads as empty.
    explicit SettingsStore(const QString& path = SettingsFilePath());
    ~SettingsStore();

    // Each reader gives defaultValue for a missing value and for text that
    // does not read as its type (see settings_values.h).
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;
    QString ReadString(const QString& section, const QString& name, const QString& defaultValue) const;

    void WriteInteger(const QString& section, const QString& name, int value);
    void WriteBool(const QString& section, const QString& name, bool value);  // "1" or "0"
    void WriteString(const QString& section, const QString& name, const QString& value);

    // Writes pending changes to the file; false when the file cannot be written.
    bool Flush();
    QString FilePath() const;

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace platform

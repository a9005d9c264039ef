// The per-user settings file: $XDG_CONFIG_HOME/Kestrix/Kestrix.conf
// (~/.config when unset), an INI file with groups such as [Settings] and
// [Files], every value stored as text.
#pragma once

#include <memory>

#include <QMap>
#include <QString>
#include <QVariant>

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
    // Takes the value out of the file, so that it reads as missing.
    void Remove(const QString& section, const QString& name);

    // Writes pending changes to the file; false when the file cannot be written.
    // Note: a file that was not a settings file (random bytes, say) reads as
    // empty and is replaced by one holding the values written in this run.
    bool Flush();
    QString FilePath() const;

private:
    QVariant Value(const QString& key) const;
    bool ReplaceUnreadableFile() const;

    std::unique_ptr<QSettings> settings_;
    // The file held text that is not a settings file when it was opened; the
    // values written in this run are then kept apart from what it held.
    bool unreadable_ = false;
    QMap<QString, QString> fresh_;
};

}  // namespace platform

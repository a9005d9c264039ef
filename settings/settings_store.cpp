#include "settings/settings_store.h"

#include <cstdio>
#include <optional>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include "settings/settings_values.h"

namespace platform {
namespace {

QString Key(const QString& section, const QString& name) { return section + QLatin1Char('/') + name; }

}  // namespace

QString SettingsFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Kestrix/Kestrix.conf");
}

// Note: QSettings reads its file at the first access, and only then knows
// whether it could; asking for the groups is that first access.
SettingsStore::SettingsStore(const QString& path) : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
    settings_->childGroups();
    unreadable_ = settings_->status() == QSettings::FormatError;
}

SettingsStore::~SettingsStore() = default;

// Note: what the reader made of a file that is not a settings file is no
// setting of ours; such a file holds only what this run wrote.
QVariant SettingsStore::Value(const QString& key) const
{
    if (unreadable_)
        return fresh_.contains(key) ? QVariant(fresh_.value(key)) : QVariant();
    return settings_->value(key);
}

QString SettingsStore::ReadString(const QString& section, const QString& name, const QString& defaultValue) const
{
    const QVariant value = Value(Key(section, name));
    if (!value.isValid())
        return defaultValue;
    // The INI reader splits unquoted text at commas into a list; a value
    // edited by hand that way still reads back as the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

int SettingsStore::ReadInteger(const QString& section, const QString& name, int defaultValue) const
{
    if (!Value(Key(section, name)).isValid())
        return defaultValue;
    return ReadNumberSetting(ReadString(section, name, {}).toStdString(), defaultValue);
}

bool SettingsStore::ReadBool(const QString& section, const QString& name, bool defaultValue) const
{
    if (!Value(Key(section, name)).isValid())
        return defaultValue;
    return ReadFlagSetting(ReadString(section, name, {}).toStdString(), defaultValue);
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
    if (unreadable_)
        fresh_.insert(Key(section, name), value);
    else
        settings_->setValue(Key(section, name), value);
}

void SettingsStore::Remove(const QString& section, const QString& name)
{
    if (unreadable_)
        fresh_.remove(Key(section, name));
    else
        settings_->remove(Key(section, name));
}

// Note: the reader's status keeps its first error, so once a file was read
// with a format error, a successful write would still report it; such a
// file is therefore written afresh beside it and put in its place.
bool SettingsStore::Flush()
{
    if (unreadable_)
        return ReplaceUnreadableFile();
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool SettingsStore::ReplaceUnreadableFile() const
{
    const QString path = settings_->fileName();
    QTemporaryFile fresh(path + QStringLiteral(".XXXXXX"));
    if (!fresh.open())
        return false;
    fresh.close();
    {
        QSettings writer(fresh.fileName(), QSettings::IniFormat);
        for (auto it = fresh_.cbegin(); it != fresh_.cend(); ++it)
            writer.setValue(it.key(), it.value());
        writer.sync();
        if (writer.status() != QSettings::NoError)
            return false;
    }
    if (std::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    fresh.setAutoRemove(false);
    return true;
}

QString SettingsStore::FilePath() const { return settings_->fileName(); }

}  // namespace platform

/*
 * Keeps settings as text under "section/name" keys in a QSettings INI file. The number and flag
 * readers fetch their text through ReadString and leave parsing to settings_values.h, while the
 * matching writers go through WriteString. Written values may stay in memory until Flush, whose
 * result tells whether they reached the file.
 */
#include "settings_store.h"

#include <optional>

#include <QDir>
#include <QSettings>
#include <QStringList>

#include "settings_values.h"

namespace platform {
namespace {

QString Key(const QString& section, const QString& name) { return section + QLatin1Char('/') + name; }

}  // namespace

QString SettingsFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored like an unset one; otherwise the file's place would depend on
    // the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Kestrix/Kestrix.conf");
}

SettingsStore::SettingsStore(const QString& path) : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

// Defined here, where QSettings is a complete type, as the unique_ptr needs for deleting it; the
// header only declares the class.
SettingsStore::~SettingsStore() = default;

QString SettingsStore::ReadString(const QString& section, const QString& name, const QString& defaultValue) const
{
    // An invalid variant means the key is absent; a stored empty text is valid and comes back as
    // empty, not as the default.
    const QVariant value = settings_->value(Key(section, name));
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
    if (!settings_->contains(Key(section, name)))
        return defaultValue;
    // Hexadecimal text is accepted too: "0x10" reads as 16, while "16px" gives the default. The
    // temporary string lives until the call returns, so the view passed stays valid.
    return ReadNumberSetting(ReadString(section, name, {}).toStdString(), defaultValue);
}

bool SettingsStore::ReadBool(const QString& section, const QString& name, bool defaultValue) const
{
    if (!settings_->contains(Key(section, name)))
        return defaultValue;
    // Any nonzero number counts as true, so "2" reads as true, but "yes" is no number and gives
    // the default.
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
    settings_->setValue(Key(section, name), value);
}

bool SettingsStore::Flush()
{
    settings_->sync();
    // sync() returns nothing, so the status is the only sign of a failed write.
    return settings_->status() == QSettings::NoError;
}

}  // namespace platform

namespace platform {

QString SettingsStore::FilePath() const { return settings_->fileName(); }

}  // namespace platform

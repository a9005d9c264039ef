/*
 * Locates, reads and replaces a small file that holds one pid as decimal text.
 */
#include "runs/handover_file.h"

#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "settings/settings_store.h"

namespace platform {

QString HandoverFilePath() { return QFileInfo(SettingsFilePath()).path() + QStringLiteral("/Process"); }

pid_t ReadHandoverPid(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    // "123\n" gives 123; "12 34" fails the conversion and gives 0.
    const qlonglong pid = file.read(64).trimmed().toLongLong(&ok);
    // Given 0 or a negative number, kill would address a group of processes.
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return 0;
    return static_cast<pid_t>(pid);
}

bool WriteHandoverPid(const QString& path, pid_t pid)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::number(static_cast<qlonglong>(pid)));
    // commit also fails when the write before it failed.
    return file.commit();
}

}  // namespace platform

/*
 * Joins and cleans the path as text alone, without looking at the disk.
 */
#include "platform/help/help_location.h"

#include <QDir>

namespace platform {

QString HelpContentsPath(const QString& programDir)
{
    return QDir::cleanPath(programDir + QStringLiteral("/../share/kestrix/help/index.html"));
}

}  // namespace platform

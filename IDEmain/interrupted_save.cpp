/*
 * Looks for backups left beside a file, asks about the first one and restores it on Yes; with no
 * backup it returns without a word.
 */
#include "IDEmain/interrupted_save.h"

#include <QFile>

#include "fileio/file_replace.h"
#include "platform/message_dlg.h"

namespace idemain {

void OfferInterruptedSave(const QString& file)
{
    const std::vector<std::string> backups = fileio::LeftBackups(QFile::encodeName(file).toStdString());
    if (backups.empty())
        return;
    const QString backup = QFile::decodeName(backups.front().c_str());
    const QString question =
        QStringLiteral("A save of %1 was interrupted; its earlier contents are in %2. Restore them?").arg(file, backup);
    // Any result other than Yes leaves both files untouched.
    if (platform::MessageDlg(question, platform::MsgKind::Confirmation, platform::mbYes | platform::mbNo) !=
        platform::MsgResult::Yes)
        return;
    // The backup's name is passed on as the bytes it was found under, not encoded again from the
    // text shown, which might not give the same name back.
    const std::string reason = fileio::RestoreBackup(QFile::encodeName(file).toStdString(), backups.front());
    if (!reason.empty())
        platform::MessageDlg(QStringLiteral("Cannot restore %1 from %2: %3").arg(file, backup, QString::fromStdString(reason)),
                             platform::MsgKind::Error, platform::mbOK);
}

}  // namespace idemain

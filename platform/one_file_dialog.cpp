/*
 * Lets a typed name with double quotes bypass Qt's parsing. The accept method sends other names to
 * QFileDialog and resolves quoted ones itself, storing the result in wholeName_, which ChosenFile
 * prefers to Qt's own selection.
 */
#include "platform/one_file_dialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace platform {

QString OneFileDialog::ChosenFile() const
{
    if (!wholeName_.isEmpty())
        return wholeName_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void OneFileDialog::accept()
{
    // Note: the name edit of Qt's widget dialog; a native dialog has none,
    // and gives the name whole by itself.
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Without the edit the text is empty and Qt's handling takes over, so the code after that
    // branch can rely on edit being non-null.
    const QString typed = edit ? edit->text() : QString();
    // Drops the name of an earlier run, which ChosenFile would otherwise still return.
    wholeName_.clear();
    if (!typed.contains(QLatin1Char('"'))) {
        QFileDialog::accept();
        return;
    }
    // A relative name is taken from the folder shown; an absolute one stays as typed.
    const QString path = directory().absoluteFilePath(typed);
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        edit->clear();
        return;
    }
    if (AcceptWhole(path)) {
        wholeName_ = path;
        done(QDialog::Accepted);
    }
}

bool OneFileDialog::AcceptWhole(const QString& path)
{
    const QFileInfo info(path);
    if (acceptMode() == QFileDialog::AcceptOpen) {
        if (info.isFile())
            return true;
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given.")
                                 .arg(info.fileName()));
        return false;
    }
    if (!info.exists() || testOption(QFileDialog::DontConfirmOverwrite))
        return true;
    // No is the default button, and any answer but Yes keeps the dialog open.
    return QMessageBox::warning(this, windowTitle(),
                                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace platform

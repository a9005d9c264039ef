// The file dialog of Open and Save As, for one file.
#pragma once

#include <QFileDialog>
#include <QString>

namespace platform {

// Qt's own file dialog reads a typed name that holds double quotes as a list
// of names ("a" "b"), so that the name my "q" file.adb would be taken for
// the file q, and the question about replacing an existing file would name
// q too. This dialog asks for one file and takes a typed name whole; names
// without double quotes go through Qt's own handling.
class OneFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file chosen, as a full name; empty when none was.
    QString ChosenFile() const;

    // The dialog's Open or Save, as QDialog's public slot.
    void accept() override;

private:
    // Takes the typed name path whole, as Qt's dialog does a plain one: a
    // folder is opened, a missing file to open is reported, an existing file
    // to save over is asked about. True when the dialog may close.
    bool AcceptWhole(const QString& path);

    QString wholeName_;
};

}  // namespace platform

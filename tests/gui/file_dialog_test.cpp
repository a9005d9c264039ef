// The file dialog of Open and Save As takes a typed name with double quotes
// whole, where Qt's own dialog reads it as a list of names.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/one_file_dialog.h"
#include "tests/gui/modal.h"

namespace guitest {
namespace {

constexpr char kQuotedName[] = "my \"odd\" 'name'.adb";

class OneFileDialogTest : public ::testing::Test {
protected:
    // Runs a dialog in dir_ with typed in its name field and accepted as
    // Return would; gives the file chosen, empty when the dialog stayed open.
    QString Choose(QFileDialog::AcceptMode mode, const QString& typed)
    {
        platform::OneFileDialog dialog(nullptr);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setDirectory(dir_.path());
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(edit, nullptr);
        if (edit == nullptr)
            return {};
        // As while the user types: a name edit without the focus takes the
        // name of the file its text selects in the list.
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
        EXPECT_TRUE(edit->hasFocus());
        edit->setText(typed);
        dialog.accept();
        return dialog.result() == QDialog::Accepted ? dialog.ChosenFile() : QString();
    }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    void Make(const QString& name)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir_;
};

TEST_F(OneFileDialogTest, ATypedNameWithDoubleQuotesIsOneFile)
{
    Make(kQuotedName);
    Make(QStringLiteral("odd"));
    EXPECT_EQ(Choose(QFileDialog::AcceptOpen, kQuotedName), PathOf(kQuotedName));
    EXPECT_EQ(Choose(QFileDialog::AcceptSave, QStringLiteral("new \"q\" file.adb")),
              PathOf(QStringLiteral("new \"q\" file.adb")));
    Make(QStringLiteral("plain.adb"));
    EXPECT_EQ(Choose(QFileDialog::AcceptOpen, QStringLiteral("plain.adb")), PathOf(QStringLiteral("plain.adb")))
        << "a plain name goes through Qt's own handling";
}

// Saving over an existing file asks first, naming that file; No keeps the
// dialog open. Opening a missing one says so.
TEST_F(OneFileDialogTest, AnExistingQuotedNameIsAskedAboutAndAMissingOneReported)
{
    Make(kQuotedName);
    for (const auto& [answer, chosen] : {std::pair{QMessageBox::No, QString()},
                                         std::pair{QMessageBox::Yes, PathOf(kQuotedName)}}) {
        QString question;
        WhenModal([&question, answer = answer](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            question = message->text();
            message->button(answer)->click();
        });
        EXPECT_EQ(Choose(QFileDialog::AcceptSave, kQuotedName), chosen);
        EXPECT_EQ(question, QString(kQuotedName) + " already exists.\nDo you want to replace it?");
    }
    QString report;
    WhenModal([&report](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        report = message->text();
        message->buttons().front()->click();
    });
    EXPECT_EQ(Choose(QFileDialog::AcceptOpen, QStringLiteral("no \"such\" file.adb")), QString());
    EXPECT_EQ(report.section(QLatin1Char('\n'), 1, 1), "File not found.");
}

}  // namespace
}  // namespace guitest

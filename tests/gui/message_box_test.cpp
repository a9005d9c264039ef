// The real message box: the Replace All question answered from the keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/message_dlg.h"
#include "tests/gui/modal.h"

namespace guitest {
namespace {

using platform::MsgResult;

struct LetterCase {
    Qt::Key letter;
    MsgResult answer;
};

// Every button of the question (Yes, No, Cancel, All) has a letter of its
// own, and Alt with that letter gives its answer.
TEST(MessageBoxTest, EveryButtonOfTheReplaceAllQuestionHasItsOwnLetter)
{
    for (const LetterCase c : {LetterCase{Qt::Key_Y, MsgResult::Yes}, LetterCase{Qt::Key_N, MsgResult::No},
                               LetterCase{Qt::Key_C, MsgResult::Cancel}, LetterCase{Qt::Key_A, MsgResult::All}}) {
        QStringList letters;
        bool unanswered = false;
        WhenModal([&](QWidget* dialog) {
            for (const QAbstractButton* button : static_cast<QMessageBox*>(dialog)->buttons())
                letters.append(button->shortcut().toString());
            // The keys reach only the active window; a box the key left open
            // fails the case rather than the whole run.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            QTimer::singleShot(5000, dialog, [&unanswered, dialog] {
                unanswered = true;
                dialog->close();
            });
            QTest::keyClick(dialog, c.letter, Qt::AltModifier);
        });
        const MsgResult answer =
            platform::MessageDlg("Replace this occurrence of \"x\"?", platform::MsgKind::Confirmation,
                                 platform::mbYesNoCancel | platform::mbAll);
        EXPECT_FALSE(unanswered) << QKeySequence(c.letter).toString().toStdString();
        EXPECT_EQ(answer, c.answer) << QKeySequence(c.letter).toString().toStdString();
        letters.sort();
        EXPECT_EQ(letters, (QStringList{"Alt+A", "Alt+C", "Alt+N", "Alt+Y"}));
    }
}

}  // namespace
}  // namespace guitest

/*
 * Hooks message boxes and dialogs up to queues that the test fills beforehand. The constructor
 * installs the callbacks in platform; a callback takes the next entry of its own queue, compares
 * the request with whatever the entry specifies, and returns the scripted answer. With nothing
 * scripted it records a test failure and still returns, so the code under test goes on. Order is
 * checked among dialogs of one kind, not between kinds. The destructor only unhooks the callbacks,
 * so a test has to call VerifyAllSeen to learn of leftovers.
 */
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

// Moves the entry out and pops it before the caller uses it. The queue must not be empty, since
// front() on an empty deque is undefined; the callers test that first.
template <typename T>
T TakeFront(std::deque<T>& queue)
{
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs()
{
    // The callbacks capture this, so the object has to stay alive for as long as they are
    // installed.
    platform::SetMessageResponder([this](const QString& text, platform::MsgKind kind, platform::MsgButtons buttons) {
        if (messages_.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            // An unscripted box is cancelled where it offers Cancel and gets OK otherwise.
            return (buttons & platform::mbCancel) ? platform::MsgResult::Cancel : platform::MsgResult::OK;
        }
        const ExpectedMessage expected = messages_.front();
        messages_.pop_front();
        // With prefixOnly, an expected "Cannot save" accepts "Cannot save: disk full"; without it
        // the two texts must be equal.
        if (expected.prefixOnly)
            EXPECT_TRUE(text.startsWith(expected.text)) << text.toStdString();
        else
            EXPECT_EQ(text.toStdString(), expected.text.toStdString());
        EXPECT_EQ(int(kind), int(expected.kind)) << text.toStdString();
        EXPECT_EQ(buttons, expected.buttons) << text.toStdString();
        return expected.answer;
    });
    platform::DialogOverrides overrides;
    overrides.saveFile = [this](const platform::SaveFileRequest& request) -> std::optional<QString> {
        if (saves_.empty()) {
            ADD_FAILURE() << "unexpected Save As dialog: " << request.title.toStdString();
            return std::nullopt;
        }
        const ExpectedSave expected = saves_.front();
        saves_.pop_front();
        EXPECT_EQ(request.title.toStdString(), expected.title.toStdString());
        EXPECT_EQ(request.proposedName.toStdString(), expected.proposedName.toStdString());
        EXPECT_EQ(request.filterIndex, expected.filterIndex);
        // The folder is compared only when the test gave one, so a test that does not care about
        // it can leave it out.
        if (expected.folder) {
            EXPECT_EQ(request.folder.toStdString(), expected.folder->toStdString());
        }
        return expected.answer;
    };
    overrides.openFile = [this](const platform::OpenFileRequest&) -> std::optional<QString> {
        if (opens_.empty()) {
            ADD_FAILURE() << "unexpected Open dialog";
            return std::nullopt;
        }
        return TakeFront(opens_);
    };
    overrides.font = [this](const QFont& initial) -> std::optional<QFont> {
        // Recorded before the queue is checked, so LastFontOffered is up to date even after an
        // unexpected dialog.
        lastFontOffered_ = initial;
        if (fonts_.empty()) {
            ADD_FAILURE() << "unexpected font dialog";
            return std::nullopt;
        }
        return TakeFront(fonts_);
    };
    overrides.printerSetup = [this] {
        // This dialog has no answer to script, so a count replaces the queue: after two
        // ExpectPrinterSetup calls, two dialogs pass and a third fails.
        if (printerSetups_ == 0)
            ADD_FAILURE() << "unexpected printer set-up dialog";
        else
            --printerSetups_;
    };
    overrides.print = [this](QPrinter& printer) {
        if (prints_.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        // The answer has left the queue before it runs on the printer, so it may itself script a
        // further print dialog.
        return TakeFront(prints_)(printer);
    };
    overrides.lineNumber = [this](int current, int lineCount) -> std::optional<int> {
        lastLineOffer_ = {current, lineCount};
        if (lineNumbers_.empty()) {
            ADD_FAILURE() << "unexpected Go to Line dialog";
            return std::nullopt;
        }
        return TakeFront(lineNumbers_);
    };
    overrides.choice = [this](const platform::ChoiceRequest& request) -> std::optional<int> {
        if (choices_.empty()) {
            ADD_FAILURE() << "unexpected choice: " << request.label.toStdString();
            return std::nullopt;
        }
        const auto [items, answer] = TakeFront(choices_);
        EXPECT_EQ(request.items, items) << request.label.toStdString();
        return answer;
    };
    platform::SetDialogOverrides(std::move(overrides));
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Replaces the callbacks that hold this, which would otherwise point to a destroyed object.
    platform::SetMessageResponder({});
    platform::SetDialogOverrides({});
}

void ScriptedDialogs::ExpectCloseQuestion(const QString& caption, platform::MsgResult answer)
{
    // A caption of main.adb expects exactly "Save main.adb before closing?" with Yes, No and
    // Cancel on offer.
    ExpectMessage(QStringLiteral("Save ") + caption + QStringLiteral(" before closing?"),
                  platform::MsgKind::Confirmation, platform::mbYesNoCancel, answer);
}

void ScriptedDialogs::VerifyAllSeen()
{
    for (const ExpectedMessage& message : messages_)
        ADD_FAILURE() << "expected message box never shown: " << message.text.toStdString();
    for (const ExpectedSave& save : saves_)
        ADD_FAILURE() << "expected Save As dialog never shown: " << save.title.toStdString();
    if (!opens_.empty())
        ADD_FAILURE() << "expected Open dialog never shown";
    if (!fonts_.empty())
        ADD_FAILURE() << "expected font dialog never shown";
    if (printerSetups_ != 0)
        ADD_FAILURE() << "expected printer set-up dialog never shown";
    if (!prints_.empty())
        ADD_FAILURE() << "expected print dialog never shown";
    // The queues and the count are emptied once reported, so a second call does not repeat these
    // failures and a later part of the same test starts with nothing expected.
    prints_.clear();
    if (!lineNumbers_.empty())
        ADD_FAILURE() << "expected Go to Line dialog never shown";
    lineNumbers_.clear();
    if (!choices_.empty())
        ADD_FAILURE() << "expected choice never offered";
    choices_.clear();
    printerSetups_ = 0;
    messages_.clear();
    saves_.clear();
    opens_.clear();
    fonts_.clear();
}

}  // namespace guitest

namespace guitest {

void ScriptedDialogs::ExpectMessage(const QString& text, platform::MsgKind kind, platform::MsgButtons buttons,
                                    platform::MsgResult answer)
{
    // prefixOnly keeps its default of false here, so the whole text has to match.
    messages_.push_back({text, kind, buttons, answer});
}

}  // namespace guitest

// Scripted stand-ins for the message boxes and the common dialogs. Each test
// says which box or dialog it expects, in order, with the answer to give; any
// other is a failure, and so is an expected one that never came.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/dialogs.h"
#include "platform/message_dlg.h"

namespace guitest {

struct ExpectedMessage {
    QString text;
    platform::MsgKind kind;
    platform::MsgButtons buttons;
    platform::MsgResult answer;
    bool prefixOnly = false;  // text is the start of the box's text
};

struct ExpectedSave {
    QString title;
    QString proposedName;
    int filterIndex;
    std::optional<QString> answer;  // the path chosen, or nothing for Cancel
    std::optional<QString> folder = std::nullopt;  // the folder it must start in, when given
};

class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();

    void ExpectMessage(const QString& text, platform::MsgKind kind, platform::MsgButtons buttons,
                       platform::MsgResult answer);
    void ExpectError(const QString& text) { ExpectMessage(text, platform::MsgKind::Error, platform::mbOK, platform::MsgResult::OK); }
    void ExpectWarning(const QString& text) { ExpectMessage(text, platform::MsgKind::Warning, platform::mbOK, platform::MsgResult::OK); }
    void ExpectInformation(const QString& text)
    {
        ExpectMessage(text, platform::MsgKind::Information, platform::mbOK, platform::MsgResult::OK);
    }
    // An error box whose text starts with prefix (the rest is the system's reason).
    void ExpectErrorStartingWith(const QString& prefix)
    {
        messages_.push_back({prefix, platform::MsgKind::Error, platform::mbOK, platform::MsgResult::OK, true});
    }
    void ExpectCloseQuestion(const QString& caption, platform::MsgResult answer);
    void ExpectSave(ExpectedSave save) { saves_.push_back(std::move(save)); }
    void ExpectOpen(std::optional<QString> answer) { opens_.push_back(std::move(answer)); }
    void ExpectFont(std::optional<QFont> answer) { fonts_.push_back(std::move(answer)); }
    // The font the font dialog was last opened with.
    const QFont& LastFontOffered() const { return lastFontOffered_; }
    void ExpectPrinterSetup() { ++printerSetups_; }
    // The print dialog, answered by answer given the printer it sets up.
    void ExpectPrintDialog(std::function<bool(QPrinter&)> answer) { prints_.push_back(std::move(answer)); }

    // The Go to Line dialog, answered by answer; it records what it offered.
    void ExpectLineNumber(std::optional<int> answer) { lineNumbers_.push_back(answer); }
    // The current line and the line count the Go to Line dialog last offered.
    std::pair<int, int> LastLineOffer() const { return lastLineOffer_; }

    // The choice among items (the offered items must equal items), answered
    // with the index picked, or nothing for Cancel.
    void ExpectChoice(QStringList items, std::optional<int> answer) { choices_.push_back({std::move(items), answer}); }

    // Fails the test for every expected box or dialog not yet seen.
    void VerifyAllSeen();

private:
    std::deque<ExpectedMessage> messages_;
    std::deque<ExpectedSave> saves_;
    std::deque<std::optional<QString>> opens_;
    std::deque<std::optional<QFont>> fonts_;
    QFont lastFontOffered_;
    int printerSetups_ = 0;
    std::deque<std::function<bool(QPrinter&)>> prints_;
    std::deque<std::optional<int>> lineNumbers_;
    std::pair<int, int> lastLineOffer_;
    std::deque<std::pair<QStringList, std::optional<int>>> choices_;
};

}  // namespace guitest

/*
 * Turns a message kind and a set of button bits into a Qt message box, and the button pressed back
 * into a MsgResult. Both MessageDlg overloads meet in the longer one, which asks the installed
 * responder if there is one and otherwise runs the box. The kButtons table serves both directions,
 * adding the buttons and translating the answer, so a new button needs its row there.
 */
#include "platform/message_dlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/dialog_owner.h"

namespace platform {
namespace {

// A function-local static is constructed on first use, so this works even when called while other
// static objects are being initialized. It starts empty, which means the real box.
MessageResponder& Responder()
{
    static MessageResponder responder;
    return responder;
}

QMessageBox::Icon IconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    MsgButton bit;
    QMessageBox::StandardButton standard;
    MsgResult result;
    const char* caption;
};

// Note: every button but OK (which RETURN presses) has a keyboard letter of
// its own, so that a question such as Replace All's can be answered from
// the keyboard whatever the platform's own captions are.
constexpr ButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok, MsgResult::OK, "OK"},
    {mbYes, QMessageBox::Yes, MsgResult::Yes, "&Yes"},
    {mbNo, QMessageBox::No, MsgResult::No, "&No"},
    {mbCancel, QMessageBox::Cancel, MsgResult::Cancel, "&Cancel"},
    {mbAll, QMessageBox::YesToAll, MsgResult::All, "&All"},
};

// Empty for a button that cannot be recaptioned, which makes RunBox use the caption in kButtons.
QString CaptionOf(MsgButton bit, const MsgCaptions& captions)
{
    switch (bit) {
    case mbYes: return captions.yes;
    case mbNo: return captions.no;
    default: return {};
    }
}

MsgResult RunBox(const QString& text, MsgKind kind, MsgButtons buttons, const MsgCaptions& captions, QWidget* parent)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    parent ? parent : DialogOwner());
    for (const ButtonMap& b : kButtons) {
        if (buttons & b.bit) {
            QAbstractButton* button = box.addButton(b.standard);
            const QString caption = CaptionOf(b.bit, captions);
            button->setText(caption.isEmpty() ? QMessageBox::tr(b.caption) : caption);
        }
    }
    box.exec();
    // Gives NoButton when no button was clicked; that matches no row, and the fallbacks below
    // decide.
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonMap& b : kButtons) {
        if ((buttons & b.bit) && pressed == b.standard)
            return b.result;
    }
    if (buttons & mbCancel)
        return MsgResult::Cancel;
    // Table order decides here, not the order in which the caller or-ed the bits: mbNo | mbYes
    // falls back to Yes.
    for (const ButtonMap& b : kButtons) {
        if (buttons & b.bit)
            return b.result;
    }
    // Only a set without known bits, such as 0, gets this far.
    return MsgResult::OK;
}

}  // namespace

MsgResult MessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, QWidget* parent)
{
    return MessageDlg(text, kind, buttons, MsgCaptions{}, parent);
}

MsgResult MessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, const MsgCaptions& captions,
                     QWidget* parent)
{
    // The responder is not given the captions or the parent, so it cannot check them.
    if (Responder())
        return Responder()(text, kind, buttons);
    return RunBox(text, kind, buttons, captions, parent);
}

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

}  // namespace platform

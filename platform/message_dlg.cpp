#include "platform/message_dlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/dialog_owner.h"

namespace platform {
namespace {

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
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    MsgButton bit;
    QMessageBox::StandardButton standard;
    MsgResult result;
};

constexpr ButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok, MsgResult::OK},
    {mbYes, QMessageBox::Yes, MsgResult::Yes},
    {mbNo, QMessageBox::No, MsgResult::No},
    {mbCancel, QMessageBox::Cancel, MsgResult::Cancel},
    {mbAll, QMessageBox::YesToAll, MsgResult::All},
};

QString CaptionOf(MsgButton bit, const MsgCaptions& captions)
{
    switch (bit) {
    case mbYes: return captions.yes;
    case mbNo: return captions.no;
    case mbAll: return QMessageBox::tr("All");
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
            if (const QString caption = CaptionOf(b.bit, captions); !caption.isEmpty())
                button->setText(caption);
        }
    }
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonMap& b : kButtons) {
        if ((buttons & b.bit) && pressed == b.standard)
            return b.result;
    }
    if (buttons & mbCancel)
        return MsgResult::Cancel;
    for (const ButtonMap& b : kButtons) {
        if (buttons & b.bit)
            return b.result;
    }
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
    if (Responder())
        return Responder()(text, kind, buttons);
    return RunBox(text, kind, buttons, captions, parent);
}

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

}  // namespace platform

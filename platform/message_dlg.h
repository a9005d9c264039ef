// Modal message boxes of a fixed kind and button set, replaceable in tests.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace platform {

enum class MsgKind { Warning, Error, Information, Confirmation };

// Button sets are or-ed together from these bits.
enum MsgButton : int { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8, mbAll = 16 };
using MsgButtons = int;
inline constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

enum class MsgResult { OK, Yes, No, Cancel, All };

// Shows text in a modal box with the icon of kind and the buttons given, and
// returns the button pressed. The box belongs to parent, or when parent is
// null to the window that asked (see DialogOwner), so that the window
// manager places it there. Closing the box by its title bar counts as
// Cancel when the set has Cancel, otherwise as the first button of the set.
MsgResult MessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, QWidget* parent = nullptr);

// The captions of the Yes and No buttons of a box whose answers are two
// actions ("&Reload", "&Keep mine"); an empty caption keeps the button's own.
struct MsgCaptions {
    QString yes;
    QString no;
};
// The same box with its Yes and No buttons captioned; they still answer Yes
// and No, also to a responder.
MsgResult MessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, const MsgCaptions& captions,
                     QWidget* parent = nullptr);

// A responder answers in place of the box; tests install one that checks each
// text and gives a scripted answer. An empty responder brings the real box back.
using MessageResponder = std::function<MsgResult(const QString& text, MsgKind kind, MsgButtons buttons)>;
void SetMessageResponder(MessageResponder responder);

}  // namespace platform

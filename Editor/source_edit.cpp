/*
 * Extends the plain text control with a line-number gutter, colouring of the lines on screen and
 * its own editing keys. A key press goes through HandleEditKey, which asks EditForKey what to do
 * and either changes the document itself or leaves the key to the base class. The gutter is a
 * child widget lying in the viewport's left margin; it hands painting and tooltips back to the
 * editor, whose block geometry it needs. Signals of the base class keep its width and scroll
 * position in step with the text.
 */
#include "source_edit.h"

#include <optional>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include "ada_highlighter.h"
#include "message_marks.h"
#include "utf16_view.h"

namespace editor {
namespace {

constexpr int kGutterPadding = 4;

bool HasCommandModifier(const QKeyEvent* event)
{
    return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool IsDeleteLineKey(const QKeyEvent* event)
{
    // The keypad flag is masked out, then the match is exact: Ctrl+Shift+Y is not this key.
    return event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The editing key event stands for, if any. RETURN with Shift is RETURN: a
// line end is never typed as anything but a new line.
std::optional<EditKey> EditKeyOf(const QKeyEvent* event)
{
    // Must come before the modifier test, which turns away everything held with Ctrl.
    if (IsDeleteLineKey(event))
        return EditKey::DeleteLine;
    if (HasCommandModifier(event))
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return EditKey::Return;
    case Qt::Key_Tab: return (event->modifiers() & Qt::ShiftModifier) ? std::nullopt : std::optional(EditKey::Tab);
    case Qt::Key_Backspace:
        return (event->modifiers() & Qt::ShiftModifier) ? std::nullopt : std::optional(EditKey::Backspace);
    default: return std::nullopt;
    }
}

}  // namespace

class SourceEdit::Gutter : public QWidget {
public:
    explicit Gutter(SourceEdit& edit) : QWidget(&edit), edit_(edit) {}
    QSize sizeHint() const override { return {edit_.GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { edit_.PaintGutter(event); }
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = edit_.MarkTextAt(help->pos().y());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }

private:
    SourceEdit& edit_;
};

// The gutter is created before the signals are connected, as both slots depend on it or its
// margin. The last call sets the margin for the initial text, for which no signal arrives.
SourceEdit::SourceEdit(QWidget* parent)
    : QPlainTextEdit(parent), highlighter_(new AdaHighlighter(*document())), gutter_(new Gutter(*this))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &SourceEdit::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &SourceEdit::UpdateGutter);
    UpdateGutterWidth();
}

SourceEdit::~SourceEdit() = default;

CaretPlace SourceEdit::FindPos() const
{
    // A separate cursor is moved, so the user's caret and selection stay as they are.
    QTextCursor caret(document());
    caret.setPosition(textCursor().selectionStart());
    return {caret.blockNumber(), caret.positionInBlock()};
}

bool SourceEdit::event(QEvent* event)
{
    // Ctrl+Y deletes a line here; no shortcut (Redo) may take it first.
    if (event->type() == QEvent::ShortcutOverride && IsDeleteLineKey(static_cast<QKeyEvent*>(event))) {
        // Accepting a ShortcutOverride makes Qt send the key as an ordinary key press, which then
        // reaches keyPressEvent.
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void SourceEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && HandleEditKey(event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

bool SourceEdit::HandleEditKey(QKeyEvent* event)
{
    const std::optional<EditKey> key = EditKeyOf(event);
    if (!key)
        return false;
    const QTextCursor cursor = textCursor();
    // The caret's line as it will be once the selection is removed.
    QTextCursor start(document());
    start.setPosition(cursor.selectionStart());
    QTextCursor end(document());
    end.setPosition(cursor.selectionEnd());
    // With a selection from column 3 of "abcdef" to column 2 of "uvwxyz", line is "abc" + "wxyz".
    // The document is still untouched here.
    const QString line = start.block().text().left(start.positionInBlock()) + end.block().text().mid(end.positionInBlock());
    const KeyEdit edit = EditForKey(*key, platform::Utf16View(line), static_cast<std::size_t>(start.positionInBlock()),
                                    cursor.hasSelection(), keySettings_);
    // Returning before any change leaves the selection intact for the base class, which then
    // handles the key.
    if (edit.action == KeyEdit::Ordinary)
        return false;

    QTextCursor editing = cursor;
    // The edit block joins the removal of the selection and the change of the line into one Undo
    // step.
    editing.beginEditBlock();
    editing.removeSelectedText();
    // Looked up only after the removal, when the block holds the same text as line above.
    const QTextBlock block = editing.block();
    const int lineStart = block.position();
    if (edit.action == KeyEdit::ReplaceLine) {
        editing.setPosition(lineStart);
        // length() counts the line's separator; leaving that out keeps the next line from being
        // joined to this one.
        editing.setPosition(lineStart + block.length() - 1, QTextCursor::KeepAnchor);
        editing.insertText(QString::fromStdU16String(edit.line));
        editing.setPosition(lineStart + static_cast<int>(edit.caret));
    } else {
        const int caret = editing.position();
        // characterCount() includes the final block's separator, so the last valid position is one
        // less.
        const int textEnd = document()->characterCount() - 1;
        editing.setPosition(lineStart);
        editing.setPosition(std::min(lineStart + block.length(), textEnd), QTextCursor::KeepAnchor);
        editing.removeSelectedText();
        const std::size_t length = static_cast<std::size_t>(document()->characterCount() - 1);
        editing.setPosition(static_cast<int>(CaretAfterLineDelete(static_cast<std::size_t>(caret), length)));
    }
    editing.endEditBlock();
    // editing is a copy, so the visible caret moves only when it is set back.
    setTextCursor(editing);
    ensureCursorVisible();
    return true;
}

QTextBlock SourceEdit::LastVisibleBlock() const
{
    const qreal bottom = viewport()->height();
    QTextBlock block = firstVisibleBlock();
    QTextBlock last = block;
    const QPointF offset = contentOffset();
    // A block whose top lies exactly on the bottom edge still counts, so a partly shown line is
    // included.
    while (block.isValid() && blockBoundingGeometry(block).translated(offset).top() <= bottom) {
        last = block;
        block = block.next();
    }
    return last;
}

void SourceEdit::paintEvent(QPaintEvent* event)
{
    // Has to precede the base class's painting, so that the lines are drawn with their colours.
    highlighter_->HighlightBlocks(firstVisibleBlock(), LastVisibleBlock());
    QPlainTextEdit::paintEvent(event);
}

void SourceEdit::resizeEvent(QResizeEvent* event)
{
    // Note: QPlainTextEdit lays every line of the document out again on any
    // change of width, and keeps a layout for each; without wrapping the
    // lines do not depend on the width, so only the scroll bars and the
    // gutter need to follow.
    if (lineWrapMode() == QPlainTextEdit::NoWrap) {
        QAbstractScrollArea::resizeEvent(event);
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        // The size itself has not changed, so the signal is sent by hand to make the control
        // recompute its scroll bar ranges.
        emit layout->documentSizeChanged(layout->documentSize());
    } else {
        QPlainTextEdit::resizeEvent(event);
    }
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void SourceEdit::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // The gutter's width is measured in digits of the current font.
    if (event->type() == QEvent::FontChange)
        UpdateGutterWidth();
}

int SourceEdit::GutterWidth() const
{
    int digits = 1;
    // 1234 lines take three divisions, hence 4 digits. The minimum of 3 below keeps the width
    // constant up to 999 lines.
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
        ++digits;
    return 2 * kGutterPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void SourceEdit::UpdateGutterWidth() { setViewportMargins(GutterWidth(), 0, 0, 0); }

void SourceEdit::UpdateGutter(const QRect& rect, int dy)
{
    // Scrolling shifts the pixels already drawn, and only the uncovered strip is painted again.
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void SourceEdit::PaintGutter(QPaintEvent* event)
{
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    const int width = gutter_->width() - kGutterPadding;
    const int lineHeight = fontMetrics().height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const int top = qRound(blockBoundingGeometry(block).translated(offset).top());
        // Blocks run downwards, so nothing after this one can fall in the area to paint.
        if (top > event->rect().bottom())
            break;
        if (!block.isVisible() || top + lineHeight < event->rect().top())
            continue;
        PaintMark(painter, block, top, lineHeight);
        // Block numbers start at 0, the printed ones at 1. The width leaves the padding free on
        // the right.
        painter.drawText(0, top, width, lineHeight, Qt::AlignRight, QString::number(block.blockNumber() + 1));
    }
}

// Note: a bar along the gutter's left edge, where the numbers leave room.
void SourceEdit::PaintMark(QPainter& painter, const QTextBlock& block, int top, int lineHeight) const
{
    const MessageMarks::Mark* mark = marks_ ? marks_->OnBlock(block) : nullptr;
    // One pixel narrower than the padding, so the bar stays clear of the numbers.
    if (mark)
        painter.fillRect(0, top, kGutterPadding - 1, lineHeight, mark->error ? Qt::red : Qt::yellow);
}

QString SourceEdit::MarkTextAt(int y) const
{
    if (!marks_ || marks_->IsEmpty())
        return {};
    // The gutter and the viewport share the same top edge, so y holds in both.
    const MessageMarks::Mark* mark = marks_->OnBlock(cursorForPosition(QPoint(0, y)).block());
    return mark ? mark->text : QString();
}

MessageMarks& SourceEdit::Marks()
{
    // marks_ is null until the first call, and again if the marks are destroyed, so each marks
    // object is connected just once. Painting and tooltips read marks_ directly and create
    // nothing.
    if (!marks_) {
        marks_ = &MessageMarks::Of(*document());
        connect(marks_, &MessageMarks::Changed, gutter_, qOverload<>(&QWidget::update));
    }
    return *marks_;
}

}  // namespace editor

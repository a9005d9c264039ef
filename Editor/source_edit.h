// The editor's text control: plain text without wrapping, both scroll bars
// always shown, Ada colours, line numbers in a gutter on the left, and the
// editing keys (automatic indentation, tab stops of blanks, Ctrl+Y).
#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include "key_edits.h"

namespace editor {

class AdaHighlighter;
class MessageMarks;

// The caret's line and column, both 0-based; the column counts a TAB as one
// character.
struct CaretPlace {
    int line = 0;
    int column = 0;
    bool operator==(const CaretPlace&) const = default;
};

class SourceEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit SourceEdit(QWidget* parent = nullptr);
    ~SourceEdit() override;

    void SetKeySettings(const KeySettings& settings) { keySettings_ = settings; }
    const KeySettings& GetKeySettings() const { return keySettings_; }

    // The line and column of the start of the selection.
    CaretPlace FindPos() const;

    // The width of the line-number gutter, in pixels.
    int GutterWidth() const;

    // The marks of the build's messages in this text, which the gutter
    // shows (red for a line with an error, yellow for warnings only, the
    // messages as the mark's tooltip); made on first use.
    MessageMarks& Marks();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Gutter;

    bool HandleEditKey(QKeyEvent* event);
    void ApplyKeyEdit(EditKey key);
    QTextBlock LastVisibleBlock() const;
    void PaintGutter(QPaintEvent* event);
    void PaintMark(QPainter& painter, const QTextBlock& block, int top, int lineHeight) const;
    // The messages marked on the line at y in the gutter; "" for none.
    QString MarkTextAt(int y) const;
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);

    KeySettings keySettings_;
    AdaHighlighter* highlighter_;
    Gutter* gutter_;
    QPointer<MessageMarks> marks_;  // the document's, which owns them
};

}  // namespace editor

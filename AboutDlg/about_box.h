// The About box: the program's name, version and makers, and how it was
// built. Created hidden at start-up and shown modally by Help > About...;
// it has no buttons and is closed by its close box.
#pragma once

#include <QDialog>

class QLabel;

namespace aboutdlg {

// The font of one label of the About box: its size relative to the box's
// own font, and its weight and slant.
struct LabelFont {
    double sizeFactor;
    bool bold;
    bool italic;
};

}  // namespace aboutdlg

class TAbout : public QDialog {
public:
    explicit TAbout(QWidget* parent = nullptr);

protected:
    // Places the box at the centre of its screen each time it is shown.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& text, const aboutdlg::LabelFont& style);
    void Arrange();

    QLabel* AppIcon;
    QLabel* Title;
    QLabel* Version;
    QLabel* ByLabel;
    QLabel* Author;
    QLabel* Address;   // the makers have no postal address: holds what the program is
    QLabel* Compiler;
    QLabel* CommentsRequest;
    QLabel* IssueTracker;  // where comments and bug reports go
};

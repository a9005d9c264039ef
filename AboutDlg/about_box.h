// The About box: the program's name, version and makers, and how it was
// built. Created hidden at start-up and shown modally by Help > About...;
// it has no buttons and is closed by its close box.
#pragma once

#include <QDialog>

class QLabel;

class TAbout : public QDialog {
public:
    explicit TAbout(QWidget* parent = nullptr);

protected:
    // Places the box at the centre of its screen each time it is shown.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* AddLabel(const QString& name, const QString& text, double sizeFactor, bool bold, bool italic);
    void Arrange();

    QLabel* AppIcon;
    QLabel* Title;
    QLabel* Version;
    QLabel* ByLabel;
    QLabel* Author;
    QLabel* Address;   // the makers have no postal address: holds what the program is
    QLabel* Compiler;
    QLabel* EmailRequest;
    QLabel* EmailAddress;  // comments go to the issue tracker, not to an e-mail address
};

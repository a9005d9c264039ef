// The program's three long-lived windows, made in this order: the main
// window, the About box and the Options dialog. The two dialogs are children
// of the main window and stay hidden until their commands show them.
#pragma once

#include <memory>

#include <QStringList>

namespace idemain {

class TMainForm;

class Program {
public:
    // commandLineFiles: full names, opened at the main window's first activation.
    explicit Program(const QStringList& commandLineFiles = {});
    ~Program();

    TMainForm& MainForm() { return *mainForm_; }

private:
    std::unique_ptr<TMainForm> mainForm_;
};

// Sets the application's name, version and icon. Call once, after the
// QApplication is made and before the windows.
void SetUpApplication();

}  // namespace idemain

// A top-level window with a text browser and Back, Forward and Contents.
#include "platform/help/help_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "platform/help/help_location.h"
#include "platform/message_dlg.h"

namespace platform {
namespace {

const QString kHelpTitle = QStringLiteral("Kestrix Help");

// Closing this window only hides it, because Qt::WA_DeleteOnClose is not set. The object, its page
// and its history last until the next ShowHelpContentsFrom call or until the parent deletes it.
class HelpWindow : public QMainWindow {
public:
    explicit HelpWindow(QWidget* parent);

    QTextBrowser* Browser() const { return browser_; }
    void ShowContents(const QUrl& contents);

private:
    void AddNavigation();
    void ShowPageTitle();

    QTextBrowser* browser_;
    // What the Contents action goes back to; ShowContents sets it before each jump.
    QUrl contents_;
};

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kHelpTitle);
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);
    AddNavigation();
    // Links, Back, Forward and Contents all change the source, so this one signal keeps the title
    // right for each of them.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::ShowPageTitle);
    const QFontMetrics metrics = fontMetrics();
    // Sized by the font rather than in fixed pixels: an average width of 8 and a height of 16 give
    // 960 by 720.
    resize(metrics.averageCharWidth() * 120, metrics.height() * 45);
}

void HelpWindow::AddNavigation()
{
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    QAction* back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("&Back"),
                                   browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // Starts disabled because there is no history yet; from here on only backwardAvailable
    // switches it.
    back->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("&Forward"),
                                      browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // The lambda reads contents_ when triggered, not now, while the URL is still empty.
    QAction* home = bar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QStringLiteral("&Contents"), this,
                                   [this] { ShowContents(contents_); });
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* close = new QAction(QStringLiteral("&Close"), this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    // The action has no toolbar button, so it must be added to the window itself: being its child
    // is not enough for Escape and Ctrl+W to work.
    addAction(close);
}

void HelpWindow::ShowPageTitle()
{
    // A page titled "Search" gives "Kestrix Help: Search"; an untitled page gives the bare title,
    // without a dangling colon.
    const QString page = browser_->documentTitle();
    setWindowTitle(page.isEmpty() ? kHelpTitle : kHelpTitle + QStringLiteral(": ") + page);
}

// Opens the contents page, unless it is the page shown already, so that
// asking for it twice leaves one entry in the history.
void HelpWindow::ShowContents(const QUrl& contents)
{
    contents_ = contents;
    if (browser_->source() != contents)
        browser_->setSource(contents);
}

}  // namespace

QTextBrowser* ShowHelpContentsFrom(QWidget* parent, const QString& programDir)
{
    const QString path = HelpContentsPath(programDir);
    // Tested before the window is touched, so a missing page leaves an open help window as it was.
    // A folder of that name counts as missing too.
    if (!QFileInfo(path).isFile()) {
        MessageDlg(QStringLiteral("The help pages cannot be found: there is no \"%1\" in \"%2\"")
                       .arg(QFileInfo(path).fileName(), QFileInfo(path).path()),
                   MsgKind::Error, mbOK, parent);
        return nullptr;
    }
    // The pointer turns null by itself when the parent deletes the window, and the next call then
    // makes a new one. While the window lives, the parent of later calls is used only for the
    // error box.
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow(parent);
    window->ShowContents(QUrl::fromLocalFile(path));
    // Clears just the minimized bit, so a maximized window comes back maximized; show() alone
    // would leave a minimized one minimized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window->Browser();
}

void ShowHelpContents(QWidget* parent) { ShowHelpContentsFrom(parent, QCoreApplication::applicationDirPath()); }

}  // namespace platform

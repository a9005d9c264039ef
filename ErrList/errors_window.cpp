#include "ErrList/errors_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMdiArea>
#include <QStyle>

#include "ErrList/message_list_model.h"
#include "gnat/message_place.h"
#include "menus/child_host.h"
#include "platform/memory_guard.h"
#include "platform/message_dlg.h"

namespace errlist {
namespace {

// The room a list view takes for each row beyond the model's: its layout
// keeps a position per row, and more while it grows.
constexpr std::size_t kViewBytesPerRow = 16;

}  // namespace

TErrors::TErrors(platform::ChildHost& host, QWidget* parent)
    : QMdiSubWindow(parent), MainMenu(this), host_(host), lines_(new MessageListModel(this))
{
    setObjectName(QStringLiteral("Errors"));
    setWindowTitle(QStringLiteral("Error messages"));
    ListBox = new QListView(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setUniformItemSizes(true);
    ListBox->setModel(lines_);
    QFont font = ListBox->font();
    font.setBold(true);
    ListBox->setFont(font);
    setWidget(ListBox);
    connect(ListBox, &QListView::doubleClicked, this, &TErrors::OnDoubleClick);
    ListBox->installEventFilter(this);
    ListBox->setIconSize(QSize(ListBox->fontMetrics().height(), ListBox->fontMetrics().height()));
    lines_->SetKindIcons(style()->standardIcon(QStyle::SP_MessageBoxCritical),
                         style()->standardIcon(QStyle::SP_MessageBoxWarning),
                         style()->standardIcon(QStyle::SP_MessageBoxInformation));
    AddContextMenu();

    platform::ForwardFileCommands(MainMenu, host_);
    connect(MainMenu.CloseMenu, &QAction::triggered, this, &QWidget::close);
    MainMenu.TakeCloseKeysFrom(*this);
    for (QAction* item : MainMenu.TextItems())
        item->setEnabled(false);
}

// Note: no keys on these two: the Run menu's F8 and Shift+F8 reach the
// window wherever the focus is, and a second F8 here would make both
// ambiguous.
void TErrors::AddContextMenu()
{
    NextMessageItem = new QAction(QStringLiteral("&Next message"), ListBox);
    PreviousMessageItem = new QAction(QStringLiteral("&Previous message"), ListBox);
    ListBox->addActions({NextMessageItem, PreviousMessageItem});
    ListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(NextMessageItem, &QAction::triggered, this, [this] { GoToMessage(gnat::Direction::Forward); });
    connect(PreviousMessageItem, &QAction::triggered, this, [this] { GoToMessage(gnat::Direction::Back); });
}

void TErrors::PlaceInArea(QSize areaSize)
{
    constexpr int height = 120;
    setGeometry(1, areaSize.height() - height - 2, areaSize.width() - 2, height);
}

void TErrors::OnActivate() { MainMenu.CopyRecentItems(host_.MainFileEditMenus()); }

void TErrors::SetLines(const gnat::OutputLines& lines, const QString& buildDir)
{
    buildDir_ = buildDir;
    const bool listed = platform::RunOrReportNoMemory(QStringLiteral("list the compiler's messages"), [&] {
        platform::RequireFreeMemory(lines.size() * kViewBytesPerRow);
        lines_->SetRowSize({});
        lines_->SetLines(lines);
    });
    if (!listed)
        lines_->SetLines({});
    SizeRowsToLongestLine();
}

// Note: the row of the line with the most bytes is measured, not every
// row; in a proportional font another line can be a little wider.
void TErrors::SizeRowsToLongestLine()
{
    if (lines_->Lines().empty())
        return;
    const int longest = static_cast<int>(lines_->Lines().Longest());
    lines_->SetRowSize(ListBox->sizeHintForIndex(lines_->index(longest)));
    ListBox->reset();
}

int TErrors::SelectedRow() const
{
    const QModelIndexList selected = ListBox->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void TErrors::OnDoubleClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::size_t first = gnat::FirstLineOf(lines_->Lines(), static_cast<std::size_t>(row));
    const gnat::PlaceParse parse = gnat::ParseMessagePlace(lines_->Line(static_cast<int>(first)));
    if (const auto* bad = std::get_if<gnat::NotAnInteger>(&parse)) {
        platform::MessageDlg(QString::fromStdString(gnat::NotAnIntegerMessage(*bad)), platform::MsgKind::Error,
                             platform::mbOK);
    } else if (const auto* place = std::get_if<gnat::MessagePlace>(&parse)) {
        const std::string file = gnat::ReportedFile(buildDir_.toStdString(), place->name);
        emit PlaceRequested(QString::fromStdString(file), place->line, place->column, static_cast<int>(first));
    }
}

void TErrors::GoToMessage(gnat::Direction direction)
{
    // Note: the selected line, not the current one, which the view sets to
    // the first line, unselected, when it takes the focus.
    const int selected = SelectedRow();
    const std::optional<std::size_t> from =
        selected < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(selected));
    const std::optional<std::size_t> next = gnat::NextMessage(lines_->Lines(), from, direction);
    if (!next || *next >= static_cast<std::size_t>(lines_->rowCount())) {
        emit NoMoreMessages();
        return;
    }
    const QModelIndex index = lines_->index(static_cast<int>(*next));
    ListBox->setCurrentIndex(index);
    ListBox->scrollTo(index);
    OnDoubleClick();
}

void TErrors::CopySelectedLine()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    platform::RunOrReportNoMemory(QStringLiteral("copy the message"),
                                  [&] { QGuiApplication::clipboard()->setText(LineText(lines_->Line(row))); });
}

// Note: the list view's own copy would take the row's shown text, cut
// short, so its key is taken before the view sees it.
// Enter on a line goes to its place as a double click does.
bool TErrors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ListBox || event->type() != QEvent::KeyPress)
        return QMdiSubWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
        CopySelectedLine();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        OnDoubleClick();
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TErrors::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
    if (QMdiArea* area = mdiArea())
        area->activateNextSubWindow();
}

}  // namespace errlist

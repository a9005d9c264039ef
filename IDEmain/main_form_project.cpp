// The main window's project: File > Open Project..., Close Project and the
// recent projects, the project named on the command line, and the one kept
// in the settings from one start to the next. One project is open at a
// time; the build commands read it as it stands.
#include <QFileInfo>

#include "Editor/edit_child.h"
#include "ErrList/errors_window.h"
#include "IDEmain/child_windows.h"
#include "IDEmain/main_form.h"
#include "IDEmain/project_query.h"
#include "platform/dialogs.h"
#include "platform/message_dlg.h"
#include "settings/settings_store.h"

namespace idemain {
namespace {

const QString kProjects = QStringLiteral("Projects");
const QString kOpenProject = QStringLiteral("Open");

QString RecentName(int position) { return QStringLiteral("Recent%1").arg(position + 1); }

const QStringList kProjectFilters = {
    QStringLiteral("GNAT projects and Alire crates (*.gpr *.GPR alire.toml)"),
    QStringLiteral("All files (*)"),
};

void ShowError(const QString& text) { platform::MessageDlg(text, platform::MsgKind::Error, platform::mbOK); }

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The one of choice's files the user picks, or nothing.
std::optional<gnat::ProjectLocation> AskWhichProject(QWidget* parent, const gnat::ProjectChoice& choice)
{
    QStringList names;
    for (const std::filesystem::path& file : choice.files)
        names << Text(file.filename());
    const QString folder = Text(choice.files.front().parent_path());
    const std::optional<int> picked = platform::GetChoice(
        parent, {QStringLiteral("Open Project"), QStringLiteral("%1 holds several projects; open:").arg(folder), names});
    if (!picked || *picked < 0 || std::size_t(*picked) >= choice.files.size())
        return std::nullopt;
    const gnat::ProjectLookup found = gnat::FindProject(choice.files[std::size_t(*picked)]);
    if (const auto* location = std::get_if<gnat::ProjectLocation>(&found))
        return *location;
    return std::nullopt;
}

}  // namespace

bool TMainForm::OpenProject(const QString& name)
{
    const gnat::ProjectLookup found = gnat::FindProject(name.toStdString());
    if (const auto* notFound = std::get_if<gnat::ProjectNotFound>(&found)) {
        ShowError(QString::fromStdString(notFound->message));
        return false;
    }
    std::optional<gnat::ProjectLocation> location;
    if (const auto* choice = std::get_if<gnat::ProjectChoice>(&found))
        location = AskWhichProject(this, *choice);
    else
        location = std::get<gnat::ProjectLocation>(found);
    if (!location)
        return false;
    recentProjects_.Add(location->file.string());
    SetProject(std::move(location));
    return true;
}

void TMainForm::OpenProjectMenuClick()
{
    if (const auto name = platform::GetOpenFileName(this, {kProjectFilters, QStringLiteral("Open Project")}))
        OpenProject(QFileInfo(*name).absoluteFilePath());
}

void TMainForm::CloseProjectMenuClick() { SetProject(std::nullopt); }

void TMainForm::RecentProjectClick(int position)
{
    const std::string& name = recentProjects_.At(position);
    if (!name.empty())
        OpenProject(QString::fromStdString(name));
}

// Note: a program built without the project is not the project's, nor the
// other way round, so the next Run or Build builds again.
void TMainForm::SetProject(std::optional<gnat::ProjectLocation> project)
{
    project_ = std::move(project);
    projectFolders_.reset();
    tools_->LastBuiltId = 0;
    ShowProjectItems();
    UpdateCaption();
}

// Every child's File menu shows what the main window's does.
void TMainForm::ShowProjectItems()
{
    mainMenu_.CloseProjectMenu->setEnabled(project_.has_value());
    for (int k = 0; k < RecentFiles::kSize; ++k) {
        QAction* item = mainMenu_.RecentProjects[std::size_t(k)];
        const bool filled = !recentProjects_.At(k).empty();
        item->setVisible(filled);
        if (filled)
            item->setText(QString::fromStdString(recentProjects_.Caption(k, RecentFiles::kSize + 1)));
    }
    mainMenu_.RecentProjectsSeparator->setVisible(!recentProjects_.At(0).empty());
    for (editor::TEditChild* child : children_->Editors())
        child->MainMenu.CopyRecentItems(mainMenu_);
    if (errorsWindow_)
        errorsWindow_->MainMenu.CopyRecentItems(mainMenu_);
}

// Note: a remembered project that is gone is dropped with a word, and the
// recent projects keep it, as they keep files that are gone.
void TMainForm::OpenStartProject(const std::vector<std::string>& commandLineProjects)
{
    if (!commandLineProjects.empty()) {
        OpenProject(QString::fromStdString(commandLineProjects.front()));
        for (std::size_t k = 1; k < commandLineProjects.size(); ++k)
            ShowError(QStringLiteral("Only one project is open at a time; %1 was not opened")
                          .arg(QString::fromStdString(commandLineProjects[k])));
        return;
    }
    if (storedProject_.isEmpty())
        return;
    const gnat::ProjectLookup found = gnat::FindProject(storedProject_.toStdString());
    if (const auto* location = std::get_if<gnat::ProjectLocation>(&found)) {
        SetProject(*location);
        return;
    }
    platform::MessageDlg(QStringLiteral("The project %1 open at the last close is gone and is no longer open")
                             .arg(storedProject_),
                         platform::MsgKind::Warning, platform::mbOK);
}

void TMainForm::ReadProjectSettings(const platform::SettingsStore& store)
{
    std::vector<std::string> stored;
    for (int k = 0; k < RecentFiles::kSize; ++k)
        stored.push_back(store.ReadString(kProjects, RecentName(k), {}).toStdString());
    recentProjects_.Load(stored);
    storedProject_ = store.ReadString(kProjects, kOpenProject, {});
    ShowProjectItems();
}

void TMainForm::WriteProjectSettings(platform::SettingsStore& store) const
{
    if (project_)
        store.WriteString(kProjects, kOpenProject, Text(project_->file));
    else
        store.Remove(kProjects, kOpenProject);
    for (int k = 0; k < RecentFiles::kSize; ++k) {
        if (!recentProjects_.At(k).empty())
            store.WriteString(kProjects, RecentName(k), QString::fromStdString(recentProjects_.At(k)));
    }
}

// Note: Run Program stays off while gprclean is asked, so that a second
// Run cannot start a second program; a project closed or replaced
// meanwhile runs nothing.
void TMainForm::StartProjectMain(const QString& activeFile)
{
    const gnat::ProjectLocation asked = *project_;
    askingForMain_ = true;
    UpdateCommands();
    AskMainExecutables(*queries_, OpenProjectBuild(false), [this, asked, activeFile](std::optional<Executables> found) {
        askingForMain_ = false;
        UpdateCommands();
        if (project_ != asked)
            return;
        const QString title = QString::fromStdString(gnat::ProjectTitle(asked));
        if (!found) {
            ShowError(QStringLiteral("gprclean could not list the programs of %1").arg(title));
            return;
        }
        const std::optional<gnat::MainExecutable> main = gnat::MainToRun(*found, activeFile.toStdString());
        if (!main) {
            ShowError(QStringLiteral("The project %1 has no main program to run").arg(title));
            return;
        }
        RunProgram(QString::fromStdString(main->path));
    });
}

}  // namespace idemain

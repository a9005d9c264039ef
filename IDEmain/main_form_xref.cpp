// Go to Declaration, Go to Body and Find References: the editor's caret
// asked of the index of GNAT's cross-references, the answer shown.
#include <QDateTime>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QStatusBar>
#include <QTextBlock>

#include "Editor/edit_child.h"
#include "Editor/line_map.h"
#include "ErrList/errors_window.h"
#include "IDEmain/main_form.h"
#include "IDEmain/source_jump.h"
#include "IDEmain/xref_reader.h"
#include "textfile/text_file.h"
#include "xref/navigation.h"
#include "xref/time_stamp.h"

namespace idemain {

// Note: without gnatls the run-time library is simply not searched.
const xref::GnatPaths& TMainForm::RuntimePaths()
{
    if (!runtimePaths_) {
        QProcess gnatls;
        gnatls.start(QStringLiteral("gnatls"), {QStringLiteral("-v")});
        const bool ran = gnatls.waitForFinished(5000);
        runtimePaths_ = ran ? xref::ReadGnatlsPaths(gnatls.readAllStandardOutput().toStdString()) : xref::GnatPaths{};
    }
    return *runtimePaths_;
}

// Note: the editor's text against the file on disk, which is what the
// compiler saw unless it was saved since (StaleNotice says so then).
int TMainForm::CompiledLineInEditor(const QString& file, int line, bool forward) const
{
    const editor::TEditChild* child = jump_->EditorOn(file);
    if (!child || !child->Edit->document()->isModified())
        return line;
    const std::optional<platform::TextFileContents> compiled = platform::ReadTextFile(file, nullptr);
    if (!compiled)
        return line;
    const editor::LineMap map(compiled->text.toStdU16String(), child->Edit->toPlainText().toStdU16String());
    return forward ? map.NewLine(line) : map.OldLine(line);
}

QString TMainForm::StaleNotice(const xref::Index& index, const QString& file)
{
    const auto known = index.FindFile(file.toStdString());
    const std::int64_t modified = QFileInfo(file).lastModified().toSecsSinceEpoch();
    if (!known || !xref::ChangedSinceStamp(modified, index.RecordedStamp(*known)) || xrefStaleTold_.contains(file))
        return {};
    xrefStaleTold_ << file;
    return QStringLiteral("Cross-references are older than this file: build again to refresh");
}

// Note: with a project open, its folders are known once a build has asked
// gprls for them; the ALI files are in its object folders then.
xref::AliSearch TMainForm::CrossReferenceSearch(const QString& file)
{
    xref::ProjectDirs project;
    if (project_ && projectFolders_)
        project = {projectFolders_->folders.objects, projectFolders_->folders.sources};
    return xref::AliSearchFor(QFileInfo(file).absolutePath().toStdString(), project, RuntimePaths());
}

// Note: read now, the ALI files the build wrote answer the next command at
// once.
void TMainForm::ReadCrossReferences(const editor::TEditChild& built)
{
    if (!built.FileName().isEmpty())
        xrefReader_->IndexFor(CrossReferenceSearch(built.FileName()));
}

void TMainForm::CrossReferenceClick(editor::TEditChild& from, xref::Goal goal)
{
    xrefRequest_ = {&from, goal, from.Edit->textCursor().position()};
    AnswerCrossReference();
}

void TMainForm::AnswerCrossReference()
{
    editor::TEditChild* from = xrefRequest_.from;
    if (!from)
        return;
    const QString path = from->FileName();
    if (path.isEmpty()) {
        xrefRequest_.from = nullptr;
        statusBar()->showMessage(QString::fromStdString(xref::NoCrossReferencesFor(from->windowTitle().toStdString())));
        return;
    }
    const xref::Index* index = xrefReader_->IndexFor(CrossReferenceSearch(path));
    if (!index) {
        statusBar()->showMessage(QStringLiteral("Reading cross-references..."));
        return;
    }
    xrefRequest_.from = nullptr;
    QTextCursor caret(from->Edit->document());
    caret.setPosition(std::min(xrefRequest_.position, from->Edit->document()->characterCount() - 1));
    const QString lineText = caret.block().text();
    const auto line = static_cast<std::uint32_t>(CompiledLineInEditor(path, caret.blockNumber() + 1, false));
    const std::uint32_t column = xref::GnatColumn(lineText.left(caret.positionInBlock()).toStdU16String());
    const xref::Answer answer = xref::Navigate(*index, xrefRequest_.goal, path.toStdString(), line, column,
                                               xref::WordAt(lineText.toStdString(), column));
    const QString stale = StaleNotice(*index, path);
    statusBar()->showMessage(answer.status.empty() ? stale : QString::fromStdString(answer.status));
    if (answer.target)
        GoToCrossReference(index->FilePath(answer.target->file), *answer.target);
    else if (!answer.references.empty())
        ListReferences(*index, answer.references, QFileInfo(path).absolutePath());
}

void TMainForm::GoToCrossReference(const std::string& file, const xref::Place& place)
{
    const QString target = QString::fromStdString(file);
    // An ALI file may name a source since moved or removed.
    if (!jump_->EditorOn(target) && !QFileInfo::exists(target)) {
        statusBar()->showMessage(QString::fromStdString(xref::MissingSourceFor(file)));
        return;
    }
    editor::TEditChild* opened =
        jump_->GoTo(target, CompiledLineInEditor(target, int(place.line), true), int(place.column));
    if (opened && xref::IsRuntimeSource(file, RuntimePaths()))
        opened->KeepReadOnly(QStringLiteral("\"%1\" is a source of the GNAT run-time library; it is shown "
                                            "read-only, so that it stays as it is.")
                                 .arg(target));
}

void TMainForm::ListReferences(const xref::Index& index, const std::vector<xref::Reference>& references,
                               const QString& folder)
{
    gnat::OutputLines lines;
    for (const std::string& shown : xref::ReferenceLines(index, references))
        lines.Append(shown);
    referencesWindow_->SetLines(lines, folder + QLatin1Char('/'));
    referencesWindow_->show();
    mdiArea_->setActiveSubWindow(referencesWindow_);
}

}  // namespace idemain

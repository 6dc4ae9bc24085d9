// The main window's part in commissioning projects: the File menu's project
// group (new, open, recent, import, export, merge, dossier), the project
// window, and a tag taken from it into the entries, named after the
// window's caption while its result is shown.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "qtutil/strings.h"
#include "ui/dialogs.h"
#include "ui/file_dialog.h"
#include "ui/main_window.h"
#include "ui/project_window.h"
#include "ui/project_window_texts.h"
#include "ui/tag_list_window.h"

namespace cx7::ui {

namespace {

// The recent projects the menu lists.
constexpr qsizetype kRecentProjects = 6;
constexpr QChar kRecentSeparator = u'\n';

QString MenuText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

void TForm1::CreateProjectMenu()
{
    caption_ = windowTitle();
    // The items are rows of the menu table; the recent projects' menu
    // follows Open project.
    MenuRecentProjects = new QMenu(MenuItemDatei);
    MenuRecentProjects->setObjectName("MenuRecentProjects");
    MenuItemDatei->insertMenu(MenuItemImportList, MenuRecentProjects);
    MenuRecentProjects->menuAction()->setObjectName("MenuRecentProjectsAction");
    MenuRecentProjects->setToolTipsVisible(true);
    // While a result is shown the tag stays in the caption; a change of the
    // entries clears the result, and with it the tag.
    connect(MenuItemDrucken, &QAction::enabledChanged, this, [this](bool enabled) {
        if (!enabled) ShowLoadedTag({});
    });
    connect(this, &TForm1::LanguageChanged, this, &TForm1::ApplyProjectLanguage);
    ApplyProjectLanguage(fSprache);
}

// The items' captions follow the menu table; the recent projects here.
void TForm1::ApplyProjectLanguage(TSprache l)
{
    MenuRecentProjects->setTitle(Q(Tr(TxtMenuRecentProjects, l)));
    FillRecentProjects();
    UpdateProjectItems();
    if (projectWindow_ != nullptr) projectWindow_->SetLanguage(l);
}

void TForm1::RestoreProjectSettings(const StoredSettings& stored)
{
    recentProjects_.clear();
    if (stored.RecentProjects)
        for (const QString& path : stored.RecentProjects->split(kRecentSeparator, Qt::SkipEmptyParts))
            if (recentProjects_.size() < kRecentProjects && !recentProjects_.contains(path)) recentProjects_ << path;
    FillRecentProjects();
}

void TForm1::StoreProjectSettings(StoredSettings& s) const
{
    if (!recentProjects_.isEmpty()) s.RecentProjects = recentProjects_.join(kRecentSeparator);
}

bool TForm1::CloseProjectOnExit()
{
    if (projectWindow_ == nullptr) return true;
    if (!projectWindow_->MayClose()) return false;
    projectWindow_->CloseProject();
    return true;
}

// A project that is no longer there is listed, greyed, with "(not found)":
// a disk not mounted today may be back tomorrow.
void TForm1::FillRecentProjects()
{
    if (MenuRecentProjects == nullptr) return;
    const TSprache l = fSprache;
    MenuRecentProjects->clear();
    int number = 0;
    for (const QString& path : recentProjects_) {
        const bool there = QFileInfo::exists(path);
        QString text = QStringLiteral("&%1 ").arg(++number) + MenuText(QFileInfo(path).fileName());
        if (!there) text = Q(Tr(TxtRecentMissing, l)).replace(QStringLiteral("%F"), text);
        QAction* action = MenuRecentProjects->addAction(text);
        action->setObjectName(QStringLiteral("MenuItemRecentProject%1").arg(number));
        action->setToolTip(path);
        action->setEnabled(there);
        connect(action, &QAction::triggered, this, [this, path] { OpenProject(path, false); });
    }
    if (recentProjects_.isEmpty()) MenuRecentProjects->addAction(Q(Tr(TxtMenuNoRecentProjects, l)))->setEnabled(false);
}

void TForm1::RememberProject(const QString& path)
{
    recentProjects_.removeAll(path);
    if (path.contains(kRecentSeparator)) return;  // could not be stored as one line
    recentProjects_.prepend(path);
    while (recentProjects_.size() > kRecentProjects) recentProjects_.removeLast();
    FillRecentProjects();
}

// The items that act on a project work while one is open.
void TForm1::UpdateProjectItems()
{
    const bool open = projectWindow_ != nullptr && projectWindow_->IsOpen();
    for (QAction* action : {MenuItemImportList, MenuItemExportResults, MenuItemMergeProject, MenuItemPrintDossier})
        action->setEnabled(open);
}

QString TForm1::ProjectFolder() const
{
    if (projectWindow_ != nullptr && projectWindow_->IsOpen()) return QFileInfo(projectWindow_->Path()).path();
    return recentProjects_.isEmpty() ? QString() : QFileInfo(recentProjects_.front()).path();
}

void TForm1::NewProjectClick()
{
    QString path = FileDialog::Save(this, Q(Tr(TxtNewProjectCaption, fSprache)), ProjectFolder(),
                                    Q(Tr(TxtProjectFilter, fSprache)));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".cx7proj");
    OpenProject(path, true);
}

void TForm1::OpenProjectClick()
{
    const QString path = FileDialog::Open(this, Q(Tr(TxtOpenProjectCaption, fSprache)), ProjectFolder(),
                                          Q(Tr(TxtProjectFilter, fSprache)));
    if (!path.isEmpty()) OpenProject(path, false);
}

void TForm1::ImportListClick()
{
    if (projectWindow_ == nullptr || !projectWindow_->IsOpen()) return;
    const QString start = tagListLastPath_.isEmpty() ? ProjectFolder() : QFileInfo(tagListLastPath_).path();
    const QString path =
        FileDialog::Open(this, Q(Tr(TxtImportListCaption, fSprache)), start, Q(Tr(TxtListFilter, fSprache)));
    if (!path.isEmpty()) projectWindow_->ImportList(path);
}

void TForm1::ExportResultsClick()
{
    if (projectWindow_ == nullptr || !projectWindow_->IsOpen()) return;
    const QFileInfo project(projectWindow_->Path());
    QString path = FileDialog::Save(this, Q(Tr(TxtExportCaption, fSprache)),
                                    project.path() + u'/' + project.completeBaseName() + QStringLiteral(".xlsx"),
                                    Q(Tr(TxtExportFilter, fSprache)));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
    projectWindow_->ExportResults(path);
}

void TForm1::PrintDossierClick()
{
    if (projectWindow_ != nullptr && projectWindow_->IsOpen()) projectWindow_->PrintDossier();
}

void TForm1::MergeProjectClick()
{
    if (projectWindow_ == nullptr || !projectWindow_->IsOpen()) return;
    const QString path = FileDialog::Open(this, Q(Tr(TxtMergeProjectCaption, fSprache)), ProjectFolder(),
                                          Q(Tr(TxtProjectFilter, fSprache)));
    if (!path.isEmpty()) projectWindow_->MergeProject(path);
}

void TForm1::OpenProject(const QString& path, bool create)
{
    if (projectWindow_ == nullptr) {
        projectWindow_ = new ProjectWindow(
            this, [this](const Request& request, const QString& tag) { TakeProjectRow(request, tag); }, clock_);
        connect(projectWindow_, &ProjectWindow::ProjectClosed, this, &TForm1::UpdateProjectItems);
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!projectWindow_->Open(absolute, create, fSprache, decimalSeparator_)) {
        // A recent project that is gone leaves the list.
        if (!QFileInfo::exists(absolute) && recentProjects_.removeAll(absolute) > 0) FillRecentProjects();
        UpdateProjectItems();
        return;
    }
    RememberProject(absolute);
    UpdateProjectItems();
    // The tag-list window gives way to the project window.
    if (tagListWindow_ != nullptr) tagListWindow_->hide();
    if (!projectWindow_->isVisible()) {
        if (!projectWindow_->testAttribute(Qt::WA_WState_Created))
            CentreOn(projectWindow_, this);
        else
            projectWindow_->move(OnScreen(projectWindow_->pos(), projectWindow_->frameGeometry().size()));
    }
    projectWindow_->show();
    projectWindow_->raise();
    projectWindow_->activateWindow();
}

// The row goes in as a tag-list row does; the tag is named only when its
// result is the one shown (the user may have kept readings of another).
void TForm1::TakeProjectRow(const Request& request, const QString& tag)
{
    TakeTagRow(request);
    const bool taken = MenuItemDrucken->isEnabled() && SameCheckPoints(CurrentRequest(), request);
    if (taken) ShowLoadedTag(tag);
}

void TForm1::ShowLoadedTag(const QString& tag)
{
    QString shown = tag.simplified();
    setWindowTitle(shown.isEmpty() ? caption_ : caption_ + QStringLiteral(" – ") + shown);
}

}  // namespace cx7::ui

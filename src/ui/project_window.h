// The project window: a commissioning project's header and its tags, each
// with its status (colour and word), latest verdict, date and technician;
// sortable, found by text and filtered by status. From a row, Check record
// (the button, the row's context menu, Enter or a double-click) opens the
// check record for that tag, its readings stored in the project as they are
// typed; "Into the main window" takes the row's ranges there. The File
// menu's project items act on the project this window shows.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "project/project.h"
#include "record/clock.h"
#include "texts/request.h"
#include "ui/check_record_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPrinter;
class QPushButton;
class QTableView;

namespace cx7::project {
struct Dossier;
}

namespace cx7::ui {

class BusyLine;

class ProjectModel;

// A project clock that reads the window's: its local time, with the
// computer's UTC for the order of records.
project::Clock ProjectClockOf(const Clock& clock);

class ProjectWindow : public QWidget {
    Q_OBJECT

public:
    // takeRow receives the request and the tag of a row taken into the main
    // window; clock dates records and the dossier and outlives the window.
    ProjectWindow(QWidget* parent, std::function<void(const Request&, const QString& tag)> takeRow,
                  const Clock& clock = SystemClock());
    ~ProjectWindow() override;

    // Opens the project file at path; with create a missing file becomes a
    // new project in the language and decimal separator given. A file that
    // cannot be used is told in a message box and the project shown before
    // stays; false then.
    bool Open(const QString& path, bool create, TSprache language, char32_t decimalSeparator);
    bool IsOpen() const { return project_ != nullptr; }
    const QString& Path() const { return path_; }
    // Closes the project: what is typed into the header is saved first.
    void CloseProject();
    // True when closing loses nothing: readings that could not be stored
    // are tried once more, and then the user is asked.
    bool MayClose();

    void SetLanguage(TSprache language);

    // The File menu's project items; each tells what it did, or why not.
    void ImportList(const QString& path);
    void ExportResults(const QString& path);
    void MergeProject(const QString& path);
    void PrintDossier();

    // The check record of the shown row, as the button opens it.
    void OpenCheckRecord(int shownRow);
    TCheckRecordBox* CheckRecordBox() const { return checkRecordBox_; }
    ProjectModel* Model() const { return model_; }

signals:
    // The project was closed (the window closed, or another one failed to
    // replace it).
    void ProjectClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateHeaderFields();
    void ApplyTexts();
    void ShowHeader();
    void SaveHeader();
    // Reads the tags again; the current tag stays current.
    void Refresh();
    void ApplyFilter();
    void FitColumns();
    void UpdateSummary();
    void GoToFirstRow();
    void TakeRow(int shownRow);
    int CurrentRow() const;
    void ShowRowMenu(const QPoint& at);
    void ShowMessage(const QString& text);
    void ShowError(const QString& text);
    QString StoreFailure(const std::exception& error) const;

    // The record being typed for a tag: stored with every change, closed by OK.
    void SaveTyped(const std::string& tag, const CheckTyped& typed, bool adjusted);
    bool CloseRecord(const std::string& tag, const CheckTyped& typed, bool adjusted);
    void PrintDossierToFile(const QPrinter& printer, const project::Dossier& dossier, const QString& date,
                            BusyLine& busy);
    void PrintDossierOnPrinter(QPrinter& printer, const project::Dossier& dossier, const QString& date);

    const Clock& clock_;
    std::function<void(const Request&, const QString&)> takeRow_;
    std::unique_ptr<project::Project> project_;
    QString path_;
    TSprache language_ = DEUTSCH;
    project::ProjectHeader header_;
    // What could not be stored, by tag key, kept until it is: shown again
    // when the tag's record is opened, never lost while the program runs.
    struct Unsaved {
        CheckTyped typed;
        bool adjusted = false;
    };
    std::map<std::string, Unsaved> unsaved_;
    bool warnedThisShowing_ = false;
    // The technician and reference last typed, for the next tag's record.
    Traceability lastTrace_;
    QString lastDue_;

    ProjectModel* model_;
    TCheckRecordBox* checkRecordBox_;
    QLabel* LabelPlant;
    QLineEdit* EditPlant;
    QLabel* LabelCustomer;
    QLineEdit* EditCustomer;
    QLabel* LabelOrder;
    QLineEdit* EditOrder;
    QLabel* LabelNote;
    QLineEdit* EditNote;
    QLabel* LabelDefaultTolerance;
    QLineEdit* EditDefaultTolerance;
    QLabel* LabelFilter;
    QLineEdit* EditFilter;
    QLabel* LabelStatusFilter;
    QComboBox* ComboStatus;
    QTableView* GridTags;
    QLabel* LabelSummary;
    QLabel* LabelMessage;
    QPushButton* ButtonCheckRecord;
    QPushButton* ButtonTake;
    QPushButton* ButtonClose;
};

}  // namespace cx7::ui

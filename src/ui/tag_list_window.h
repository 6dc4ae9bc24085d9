// The tag-list window: a plant's tag list with each row's switches and
// status, sortable and filterable. A row taken (double-click or Enter) goes
// into the main window's entries and is calculated there; "Print all"
// prints the project report, "Save as CSV" writes the results beside the
// list's own columns. Esc closes it; Enter in Find goes to the first row
// found.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "record/clock.h"
#include "taglist/evaluate.h"
#include "taglist/tag_list.h"
#include "texts/request.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPrinter;
class QPushButton;
class QTableView;

namespace cx7::report {
struct ProjectReport;
}

namespace cx7::ui {

class TagListModel;

class TagListWindow : public QWidget {
    Q_OBJECT

public:
    // takeRow receives the request of a row the user takes into the main
    // window; clock dates the report and outlives the window.
    TagListWindow(QWidget* parent, std::function<void(const Request&)> takeRow, const Clock& clock = SystemClock());
    ~TagListWindow() override;

    // Reads and evaluates the list at path. A list that cannot be used is
    // told in a message box and changes nothing; false then, or when the
    // user cancelled.
    bool Open(const QString& path, const taglist::RunSettings& settings);

    // The texts, the statuses and the messages in the language.
    void SetLanguage(TSprache language);

    const QString& Path() const { return path_; }

private:
    void CreateControls();
    void ApplyTexts();
    void ShowRows();
    void UpdateSummary();
    void ApplyFilter();
    // Enter in Find: the first row found becomes the current one, ready to be taken.
    void GoToFirstRow();
    void TakeRow(const QModelIndex& index);
    void PrintAll();
    void PrintToFile(const QPrinter& printer, const report::ProjectReport& project);
    void PrintOnPrinter(QPrinter& printer, const report::ProjectReport& project);
    void SaveCsv();
    void ShowError(const QString& text);
    // The results of every row; false when the user cancelled.
    bool Evaluate(const taglist::TagList& list, const taglist::RunSettings& settings,
                  std::vector<taglist::TagResult>& results);

    const Clock& clock_;
    std::function<void(const Request&)> takeRow_;
    taglist::TagList list_;
    std::vector<taglist::TagResult> results_;
    taglist::RunSettings settings_;
    QString path_;

    TagListModel* model_;
    QLabel* LabelFilter;
    QLineEdit* EditFilter;
    QCheckBox* CheckProblems;
    QTableView* GridTags;
    QLabel* LabelSummary;
    QPushButton* ButtonPrintAll;
    QPushButton* ButtonSaveCsv;
    QPushButton* ButtonClose;
};

}  // namespace cx7::ui

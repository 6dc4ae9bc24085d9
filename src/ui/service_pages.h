// The two service pages of the SuperUser menu: the setting matrix's tables
// (TabSheet3, "Ergebnisse") and the candidates (TabSheet4, "Auswertung").
// Writing their grids costs more than the whole calculation, so the result
// of an OK waits until its page is shown; what a page then shows is what it
// would show had it been written at the OK.
#pragma once

#include <QMetaObject>
#include <memory>

#include "texts/request.h"

class QLabel;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace cx7::ui {

class ServicePages {
public:
    // Builds the pages' controls; `pages` is the page control that shows them.
    ServicePages(QStackedWidget* pages, QWidget* resultTablesPage, QWidget* evaluationPage);
    ~ServicePages();
    ServicePages(const ServicePages&) = delete;
    ServicePages& operator=(const ServicePages&) = delete;

    // The matrix, or the candidates, of an evaluated result for their page.
    void ShowMatrix(std::shared_ptr<const RequestResult> result, char32_t decimalSeparator);
    void ShowCandidates(std::shared_ptr<const RequestResult> result, char32_t decimalSeparator);
    // A change clears the marks and the gain; the numbers stay until the next OK.
    void ClearMatrixTables();

    QTableWidget* SGridDaten;
    QTableWidget* SGridSpan;
    QTableWidget* SGridZero;
    QTableWidget* SGridAW;
    QLabel* LabelInVerpolt;
    QLabel* LabelOutVerpolt;
    QLabel* LabelV;
    QLabel* LabelInU;
    QLabel* LabelfIndex;

private:
    // A result waiting for its page; none once written.
    struct Waiting {
        std::shared_ptr<const RequestResult> result;
        char32_t decimalSeparator = U'.';
    };

    void CreateResultTablesPage(QWidget* page);
    void CreateEvaluationPage(QWidget* page);
    // Writes what waits for the page shown now.
    void ShowServicePages();
    void WriteMatrixTables(const Waiting& waiting);
    void WriteCandidateTable(const Waiting& waiting);

    QStackedWidget* pages_;
    QMetaObject::Connection pageShown_;
    QWidget* resultTablesPage_;
    QWidget* evaluationPage_;
    Waiting matrix_;
    Waiting candidates_;
    // The waiting matrix's marks were cleared by a change since its OK.
    bool marksCleared_ = false;
};

}  // namespace cx7::ui

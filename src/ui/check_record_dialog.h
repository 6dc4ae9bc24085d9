// The check record dialog: the check points of the result on screen, the
// readings as found and as left typed into its table, the tolerance, the
// traceability fields and the verdicts, rebuilt by the core on every
// keystroke. The window keeps what was typed between showings.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "record/check_record.h"
#include "record/clock.h"
#include "texts/request.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace cx7::ui {

// What the technician typed, as the window keeps it. The due date stays as
// typed, so a date not yet complete is not lost.
struct CheckTyped {
    CheckInput input;      // referenceDue is taken from the text below
    QString referenceDue;  // "YYYY-MM-DD" or ""
};

// The record's input at the given time: the typed values, the due date read.
CheckInput CheckInputOf(const CheckTyped& typed, const RecordTime& time);

// Forgets the readings of both columns; everything else stays.
void ClearReadings(CheckTyped& typed);
// True when a reading of either column holds anything typed.
bool HasReadings(const CheckTyped& typed);
// True when readings taken for the result of one request are readings for
// the other's too: the same entries as typed and the same units. The
// language and the bandwidth change no check point.
bool SameCheckPoints(const Request& a, const Request& b);

// The request's spans as the dialog's heading shows them:
// "Eingang: 4 … 20 mA    Ausgang: 0 … 10 V".
QString RangesText(const Request& request, const QString& separator = QStringLiteral("    "));

// Cell and verdict colours: passed, failed, and a reading that is no number
// or a verdict not yet complete.
inline constexpr QRgb kRecordPassColour = qRgb(0xC6, 0xEF, 0xCE);
inline constexpr QRgb kRecordFailColour = qRgb(0xFF, 0xC7, 0xCE);
inline constexpr QRgb kRecordOpenColour = qRgb(0xFF, 0xEB, 0x9C);

class TCheckRecordBox : public QDialog {
    Q_OBJECT

public:
    // The record is dated by clock, which outlives the dialog.
    explicit TCheckRecordBox(const Clock& clock, QWidget* parent = nullptr);

    // Fills the dialog for the result that request produced, with what was
    // typed before; the texts follow the request's language. The first
    // empty reading takes the focus (OK when every reading is filled).
    void Load(const CheckTyped& typed, const Request& request, std::shared_ptr<const RequestResult> result);
    const CheckTyped& Typed() const { return typed_; }
    const CheckRecord& Record() const { return record_; }

    // The table's columns.
    enum GridColumn { kPoint, kApply, kExpect, kAsFound, kAsLeft, kErrorFound, kErrorLeft, kGridColumns };

    QLabel* LabelRanges;
    QTableWidget* GridPoints;
    // Reading fields in the table, [column][point], named EditAsFound0 ...
    // EditAsFound8 and EditAsLeft0 ... EditAsLeft8.
    std::array<std::array<QLineEdit*, kAllPoints>, kColumnCount> readingEdits{};
    QLabel* LabelTolerance;
    QLineEdit* EditTolerance;
    QLabel* LabelPercentOfSpan;
    QCheckBox* CheckFalling;
    QLabel* LabelToleranceError;
    QLabel* LabelTag;
    QLineEdit* EditTag;
    QLabel* LabelTechnician;
    QLineEdit* EditTechnician;
    QLabel* LabelReference;
    QLabel* LabelReferenceModel;
    QLineEdit* EditReferenceModel;
    QLabel* LabelReferenceSerial;
    QLineEdit* EditReferenceSerial;
    QLabel* LabelReferenceDue;
    QLineEdit* EditReferenceDue;
    QLabel* LabelDueError;
    QLabel* LabelVerdictFound;
    QLabel* LabelVerdictLeft;
    QLabel* LabelHysteresis;
    QLabel* LabelVerdict;
    QLabel* LabelNoAdjustment;
    QLabel* LabelWarnings;
    QLabel* LabelDate;
    QPushButton* ButtonOK;

protected:
    // Enter in a reading goes on to the next one; a key that a full field
    // cannot take says so.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateTable();
    QWidget* CreateSettingsRow();
    QWidget* CreateTraceability();
    QWidget* CreateVerdicts();
    void ConnectEdits();
    // Reading to reading down each column, then the settings, the
    // traceability fields and OK.
    void SetTabOrder();
    void ApplyLanguage();
    void ApplyAccessibleNames();
    void FocusFirstEmptyReading();
    bool IsReading(const QObject* object) const;
    void ShowTyped();
    // Reads the controls, rebuilds the record and shows it.
    void Rebuild();
    void ShowPoints();
    void ShowVerdicts();

    const Clock& clock_;
    CheckTyped typed_;
    Request request_;
    std::shared_ptr<const RequestResult> result_ = std::make_shared<const RequestResult>();
    CheckRecord record_;
    bool loading_ = false;
};

}  // namespace cx7::ui

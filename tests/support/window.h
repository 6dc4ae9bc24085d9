// The main window as the program builds it, on an in-memory store and a
// clock that stands still, and what tests and the screenshot tool do with
// it: find controls by name, type, press OK, read the switch picture. A
// control that does not exist throws, naming it.
#pragma once

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_window_factory.h"
#include "artwork/switch_rects.h"
#include "device/globals.h"
#include "record/clock.h"
#include "support/memory_store.h"

namespace cx7::test {

// The moment the window's clock shows, unless a test sets another.
inline constexpr RecordTime kTestMoment{{2026, 5, 4}, 9, 30};

struct Box {
    QString caption;
    QString text;
};

class Window {
public:
    // Message boxes are collected in boxes instead of being shown, and
    // questions in questions, answered with discard. The window reads
    // dating, or clock without one.
    explicit Window(ui::StoredSettings stored = GermanUser(), QStringList arguments = {},
                    const Clock* dating = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    template <typename T>
    T* Find(const char* name) const
    {
        T* found = form->findChild<T*>(name);
        if (found == nullptr) throw std::runtime_error(std::string("no control ") + name);
        return found;
    }
    // A label's caption as set, CR LF included; and as the label shows it.
    QString Text(const char* label) const;
    QString Shown(const char* label) const { return Find<QLabel>(label)->text(); }
    void Enter(const char* edit, const QString& text) const { Find<QLineEdit>(edit)->setText(text); }
    void Check(const char* radio) const { Find<QRadioButton>(radio)->setChecked(true); }
    // Types a request; the units are the radio buttons' names, e.g. "RBtnEmA".
    void Request(const char* inMin, const char* inMax, const char* inUnit, const char* outMin, const char* outMax,
                 const char* outUnit) const;
    void Ok() const;
    bool PrintEnabled() const { return Find<QAction>("MenuItemDrucken")->isEnabled(); }
    const QImage& SwitchPicture() const;
    QString Cell(const char* grid, int column, int row) const;

    MemoryStore store;
    FixedClock clock{kTestMoment};
    std::unique_ptr<ui::TForm1> form;
    ui::TAboutBox* about = nullptr;
    ui::TAlphaCodeBox* alpha = nullptr;
    ui::TInhaltBox* inhalt = nullptr;
    ui::TCheckRecordBox* checkRecord = nullptr;
    std::vector<Box> boxes;
    std::vector<Box> questions;
    bool discard = false;
};

// Colour of every pixel of a rectangle, or 0 when they differ.
QRgb UniformColour(const QImage& image, const TRect& r);

// The switches as the picture shows them: '1' ON half in the mark colour,
// '0' OFF half, '-' slot silver, '?' anything else.
std::string ReadSwitches(const QImage& picture, QRgb mark, QPoint offset = {});

inline const std::string kEmptyPicture(kSwitchCount, '-');

}  // namespace cx7::test

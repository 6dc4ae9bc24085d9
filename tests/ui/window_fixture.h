// A main window with its dialogs on an in-memory store, and what tests do
// with it: find controls by name, type, press OK, read the switch picture.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <memory>
#include <vector>

#include "artwork/artwork.h"
#include "artwork/switch_rects.h"
#include "ui/captions.h"
#include "ui/dialogs.h"
#include "ui/entry_edit.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/picture_view.h"
#include "ui/print_dialog.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace cx7::test {

class MemoryStore : public ui::SettingsStore {
public:
    ui::StoredSettings stored;
    std::vector<ui::StoredSettings> saved;
    ui::StoredSettings Load() override { return stored; }
    void Save(const ui::StoredSettings& values) override { saved.push_back(values); }
};

inline ui::StoredSettings GermanUser()
{
    ui::StoredSettings s;
    s.Language = 0;
    return s;
}

struct Box {
    QString caption;
    QString text;
};

class Window {
public:
    explicit Window(ui::StoredSettings stored = GermanUser(), QStringList arguments = {})
    {
        store.stored = std::move(stored);
        form = std::make_unique<ui::TForm1>(store, std::move(arguments));
        about = new ui::TAboutBox(form.get());
        alpha = new ui::TAlphaCodeBox(form.get());
        inhalt = new ui::TInhaltBox(form.get());
        form->AttachDialogs(about, alpha, inhalt);
        form->SetDecimalSeparator(U',');
        ui::MessageBox::SetTestHandler([this](const QString& c, const QString& t) { boxes.push_back({c, t}); });
    }
    ~Window() { ui::MessageBox::SetTestHandler({}); }

    template <typename T>
    T* Find(const char* name) const
    {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString Text(const char* label) const { return ui::Caption(Find<QLabel>(label)); }
    QString Shown(const char* label) const { return Find<QLabel>(label)->text(); }
    void Enter(const char* edit, const QString& text) const { Find<QLineEdit>(edit)->setText(text); }
    void Check(const char* radio) const { Find<QRadioButton>(radio)->setChecked(true); }
    void Request(const char* inMin, const char* inMax, const char* inUnit, const char* outMin, const char* outMax,
                 const char* outUnit) const
    {
        Enter("EditEMin", inMin);
        Enter("EditEMax", inMax);
        Enter("EditAMin", outMin);
        Enter("EditAMax", outMax);
        Check(inUnit);
        Check(outUnit);
    }
    void Ok() const { Find<QToolButton>("BitBtnWeiter")->click(); }
    bool PrintEnabled() const { return Find<QAction>("MenuItemDrucken")->isEnabled(); }
    const QImage& SwitchPicture() const { return Find<ui::PictureView>("ImageS")->Picture(); }
    QString Cell(const char* grid, int column, int row) const
    {
        const QTableWidgetItem* item = Find<QTableWidget>(grid)->item(row, column);
        return item ? item->text() : QString();
    }

    MemoryStore store;
    std::unique_ptr<ui::TForm1> form;
    ui::TAboutBox* about;
    ui::TAlphaCodeBox* alpha;
    ui::TInhaltBox* inhalt;
    std::vector<Box> boxes;
};

// Colour of every pixel of a rectangle, or 0 when they differ.
inline QRgb UniformColour(const QImage& image, const TRect& r)
{
    const QRgb first = image.pixel(r.Left, r.Top);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (image.pixel(x, y) != first) return 0;
    return first;
}

// The switches as the picture shows them: '1' ON half red, '0' OFF half red,
// '-' slot silver, '?' anything else.
inline std::string ReadSwitches(const QImage& picture, QRgb mark, QPoint offset = {})
{
    std::string read;
    for (const TSwitchSlot& slot : SwitchRects) {
        const QRgb on = UniformColour(picture, slot.on.Moved(offset.x(), offset.y()));
        const QRgb off = UniformColour(picture, slot.off.Moved(offset.x(), offset.y()));
        if (on == mark && off == artwork::kSilver)
            read += '1';
        else if (off == mark && on == artwork::kSilver)
            read += '0';
        else if (on == artwork::kSilver && off == artwork::kSilver)
            read += '-';
        else
            read += '?';
    }
    return read;
}

inline const std::string kEmptyPicture(kSwitchCount, '-');

// While it lives, files cannot grow beyond a size, as on a nearly full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace cx7::test

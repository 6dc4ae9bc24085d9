/*
 * Runs the program's main window without a user: the constructor hands the member store and a
 * clock to the factory, takes over the form, and redirects message boxes into the members boxes
 * and questions. The methods then look controls up by name and act on them as typing and clicking
 * would. The redirection is static state of ui::MessageBox, so it belongs to the latest Window
 * made until a destructor clears it. ReadSwitches works on a picture alone, through UniformColour.
 */
#include "support/window.h"

#include <QTableWidget>
#include <QToolButton>

#include "artwork/artwork.h"
#include "ui/captions.h"
#include "ui/message_box.h"
#include "ui/picture_view.h"

namespace cx7::test {

Window::Window(ui::StoredSettings stored, QStringList arguments, const Clock* dating)
{
    store.stored = std::move(stored);
    app::MainWindow window = app::MakeMainWindow(store, arguments, dating ? *dating : clock);
    form = std::move(window.form);
    about = window.about;
    alpha = window.alphaCode;
    inhalt = window.inhalt;
    checkRecord = window.checkRecord;
    form->SetDecimalSeparator(U',');
    // Both handlers capture this, so the destructor has to clear them before the members go.
    ui::MessageBox::SetTestHandler([this](const QString& c, const QString& t) { boxes.push_back({c, t}); });
    ui::MessageBox::SetTestAnswer([this](const QString& c, const QString& t) {
        questions.push_back({c, t});
        return discard;
    });
}

Window::~Window()
{
    ui::MessageBox::SetTestHandler({});
    ui::MessageBox::SetTestAnswer({});
}

QString Window::Text(const char* label) const
{
    return ui::Caption(Find<QLabel>(label));
}

void Window::Request(const char* inMin, const char* inMax, const char* inUnit, const char* outMin, const char* outMax,
                     const char* outUnit) const
{
    Enter("EditEMin", inMin);
    Enter("EditEMax", inMax);
    Enter("EditAMin", outMin);
    Enter("EditAMax", outMax);
    Check(inUnit);
    Check(outUnit);
}

void Window::Ok() const
{
    Find<QToolButton>("BitBtnWeiter")->click();
}

const QImage& Window::SwitchPicture() const
{
    return Find<ui::PictureView>("ImageS")->Picture();
}

QString Window::Cell(const char* grid, int column, int row) const
{
    // The parameters are column first, but item() takes the row first. A cell never filled has no
    // item and reads as an empty text.
    const QTableWidgetItem* item = Find<QTableWidget>(grid)->item(row, column);
    return item ? item->text() : QString();
}

QRgb UniformColour(const QImage& image, const TRect& r)
{
    // Right and Bottom are exclusive. The result 0 has alpha 0, so it cannot be mistaken for an
    // opaque colour.
    const QRgb first = image.pixel(r.Left, r.Top);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (image.pixel(x, y) != first) return 0;
    return first;
}

std::string ReadSwitches(const QImage& picture, QRgb mark, QPoint offset)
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

}  // namespace cx7::test

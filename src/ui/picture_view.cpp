#include "ui/picture_view.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <memory>

namespace cx7::ui {

namespace {

// Draws the icon at the pixel size asked for, instead of scaling one bitmap.
class ArtworkIconEngine : public QIconEngine {
public:
    explicit ArtworkIconEngine(Artwork artwork) : artwork_(std::move(artwork)), size_(artwork_(1).size()) {}

    QIconEngine* clone() const override { return new ArtworkIconEngine(*this); }

    // Like a bitmap icon: never larger than asked, never larger than its own size.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size_.width() > size.width() || size_.height() > size.height() ? size_.scaled(size, Qt::KeepAspectRatio)
                                                                              : size_;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size_}; }

    // Asked for its size times a screen's ratio, it draws at that ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const qreal ratio = std::min(static_cast<qreal>(size.width()) / size_.width(),
                                     static_cast<qreal>(size.height()) / size_.height());
        if (!(ratio > 0)) return {};
        QImage image = artwork_(ratio);
        image.setDevicePixelRatio(1);
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        if (mode == QIcon::Normal) return pixmap;
        // Disabled and selected looks as the style makes them for any icon.
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap shown = pixmap(QSize(static_cast<int>(std::lround(rect.width() * ratio)),
                                     static_cast<int>(std::lround(rect.height() * ratio))),
                               mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, shown);
    }

private:
    Artwork artwork_;
    QSize size_;  // at ratio 1
};

}  // namespace

Artwork SharedArtwork(Artwork artwork)
{
    struct Last {
        qreal ratio = 0;
        QImage picture;
    };
    return [artwork = std::move(artwork), last = std::make_shared<Last>()](qreal ratio) {
        if (last->ratio != ratio) *last = {ratio, artwork(ratio)};
        return last->picture;
    };
}

QIcon ArtworkIcon(Artwork artwork)
{
    return QIcon(new ArtworkIconEngine(std::move(artwork)));
}

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureView::SetArtwork(Artwork artwork)
{
    artwork_ = std::move(artwork);
    plain_ = artwork_ ? artwork_(1) : QImage();
    picture_ = plain_;
    sharp_ = QImage();
    drawings_.clear();
    update();
}

void PictureView::SetPicture(QImage picture)
{
    SetArtwork({});
    picture_ = std::move(picture);
}

const QImage& PictureView::PictureAt(qreal ratio)
{
    if (!artwork_ || ratio == 1) return picture_;
    if (sharp_.isNull() || sharp_.devicePixelRatio() != ratio) {
        sharp_ = artwork_(ratio);
        for (const Drawing& drawing : drawings_) drawing(sharp_);
    }
    return sharp_;
}

void PictureView::Draw(Drawing drawing)
{
    drawing(picture_);
    if (!sharp_.isNull()) drawing(sharp_);
    if (artwork_) {
        drawings_.push_back(std::move(drawing));
        // Comparing the whole picture costs about as much as an OK, so the
        // kept drawings are looked at only once there are some: when the
        // picture is the artwork's own again, none needs to be made again.
        constexpr std::size_t kLookAfter = 32;
        if (drawings_.size() >= kLookAfter && picture_ == plain_) drawings_.clear();
    }
    update();
}

void PictureView::SetStretched(bool stretched)
{
    stretched_ = stretched;
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& shown = PictureAt(devicePixelRatio());
    if (stretched_)
        painter.drawImage(rect(), shown);
    else
        painter.drawImage(QPoint(0, 0), shown);
}

}  // namespace cx7::ui

// An image control with a drawable picture, shown unscaled from its top-left
// corner (or stretched), like the picture controls of the main window; and
// icons drawn in code. Both are drawn at the device pixel ratio of the screen
// they are shown on (150 %, 200 %), so they stay sharp instead of enlarged.
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace cx7::ui {

// Draws a picture at a device pixel ratio: ratio times the pixels, the same
// size in logical pixels (artwork/artwork.h).
using Artwork = std::function<QImage(qreal ratio)>;

// The same artwork, kept for the last ratio asked, so that views showing one
// picture share its pixels.
Artwork SharedArtwork(Artwork artwork);

// An icon drawn by the artwork at whatever size and ratio it is shown; at its
// own size and ratio 1 its pixels are exactly the artwork's.
QIcon ArtworkIcon(Artwork artwork);

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    // A picture drawn again at the ratio of the screen the view is shown on.
    void SetArtwork(Artwork artwork);
    const Artwork& Source() const { return artwork_; }
    // A fixed picture, shown as it is at every ratio.
    void SetPicture(QImage picture);

    // The picture at ratio 1, with everything drawn on it.
    const QImage& Picture() const { return picture_; }
    // The picture as a screen of that ratio shows it, drawn at that ratio.
    const QImage& PictureAt(qreal ratio);
    // How many drawings are kept to be made again.
    std::size_t KeptDrawings() const { return drawings_.size(); }

    // Draws on the picture (in logical pixels, on whole device pixels), then
    // it is shown at once. The drawing is kept and made again on the picture
    // drawn for another ratio, so it holds values, not references. Once the
    // picture is the artwork's own again, the drawings before are forgotten.
    using Drawing = std::function<void(QImage&)>;
    void Draw(Drawing drawing);

    void SetStretched(bool stretched);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Artwork artwork_;
    QImage plain_;    // the artwork at ratio 1, without drawings
    QImage picture_;  // at ratio 1
    QImage sharp_;    // at the ratio last shown, if not 1
    std::vector<Drawing> drawings_;
    bool stretched_ = false;
};

}  // namespace cx7::ui

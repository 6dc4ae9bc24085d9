// An image control with a drawable picture, shown unscaled from its top-left
// corner (or stretched), like the picture controls of the main window.
#pragma once

#include <QImage>
#include <QWidget>

namespace cx7::ui {

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    void SetPicture(QImage picture);
    const QImage& Picture() const { return picture_; }

    // Draw on the picture through this, then it is shown at once.
    template <typename Drawing>
    void Draw(Drawing&& drawing)
    {
        drawing(picture_);
        update();
    }

    void SetStretched(bool stretched);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool stretched_ = false;
};

}  // namespace cx7::ui

#include "ui/picture_view.h"

#include <QPainter>

namespace cx7::ui {

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureView::SetPicture(QImage picture)
{
    picture_ = std::move(picture);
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
    if (stretched_)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace cx7::ui

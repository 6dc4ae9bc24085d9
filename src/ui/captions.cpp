/*
 * Keeps a label's raw caption in a dynamic property beside the readable text derived from it, so
 * Caption can return what was set although the label shows neither markers nor CR.
 */
#include "ui/captions.h"

#include <QVariant>

namespace cx7::ui {

namespace {
constexpr const char* kCaptionProperty = "caption";
}

QString LabelText(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone '&' at the very end marks nothing and stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;  // "&&" is one '&', "&x" underlines x
        if (caption[i] == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n') continue;
        shown += caption[i];
    }
    return shown;
}

void SetCaption(QLabel* label, const QString& caption)
{
    label->setProperty(kCaptionProperty, caption);
    label->setText(LabelText(caption));
    label->adjustSize();
}

QString Caption(const QLabel* label)
{
    return label->property(kCaptionProperty).toString();
}

}  // namespace cx7::ui

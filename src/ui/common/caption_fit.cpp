#include "ui/common/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace CaptionFit {

int neededWidth(const QWidget *caption)
{
    if (qobject_cast<const QLabel *>(caption) || qobject_cast<const QCheckBox *>(caption)
        || qobject_cast<const QRadioButton *>(caption))
        return caption->sizeHint().width();
    if (const auto *button = qobject_cast<const QAbstractButton *>(caption)) {
        // A flat caption button draws its text alone, within a pixel of frame at each side;
        // its size hint adds the room of a raised button, which a caption column cannot spare.
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        return button->fontMetrics().horizontalAdvance(text) + 4;
    }
    return caption->sizeHint().width();
}

void widenColumn(const QList<QWidget *> &captions, const QList<QWidget *> &fields)
{
    int lacking = 0;
    for (const QWidget *caption : captions)
        lacking = qMax(lacking, neededWidth(caption) - caption->width());
    if (lacking <= 0)
        return;
    for (QWidget *caption : captions)
        caption->resize(caption->width() + lacking, caption->height());
    for (QWidget *field : fields)
        field->setGeometry(field->geometry().adjusted(lacking, 0, 0, 0));
}

} // namespace CaptionFit

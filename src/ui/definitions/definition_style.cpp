/*
 * Holds the colours and widget set-up helpers shared by the definition dialogs. Each helper sets
 * palette colours and flags on the widget it is given. One helper also installs a focus filter on
 * an edit box, and that filter keeps changing its colour for as long as the box lives.
 */
#include "ui/definitions/definition_style.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace DefinitionStyle {
namespace {
void setBase(QLineEdit *edit, const QColor &color)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, color);
    edit->setPalette(pal);
}

class FocusColour : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            if (event->type() == QEvent::FocusIn)
                setBase(edit, Qt::white);
            else if (event->type() == QEvent::FocusOut)
                setBase(edit, EditIdle);
        }
        // Returning false lets the edit box handle its focus events as usual.
        return false;
    }
};
} // namespace

void styleGrid(QTableView *grid, bool alternateRows, const QColor &titleBackground)
{
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, GridBackground);
    // With alternating off, AlternateBase is set to the plain background, so both row colours are
    // the same.
    pal.setColor(QPalette::AlternateBase, alternateRows ? GridAlternate : GridBackground);
    grid->setPalette(pal);
    grid->setAlternatingRowColors(alternateRows);
    QPalette head = grid->horizontalHeader()->palette();
    head.setColor(QPalette::Button, titleBackground);
    head.setColor(QPalette::Window, titleBackground);
    grid->horizontalHeader()->setPalette(head);
    // Without auto-fill the header would not paint the title colour set in its palette.
    grid->horizontalHeader()->setAutoFillBackground(true);
}

void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void watchFocusColour(QLineEdit *edit)
{
    setBase(edit, EditIdle);
    // The filter is a child of the edit box, so it is deleted along with the box.
    edit->installEventFilter(new FocusColour(edit));
}

void plainButton(QAbstractButton *button)
{
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        // Clearing auto-default keeps the button from turning into the default when it gets the
        // focus.
        push->setAutoDefault(false);
        push->setDefault(false);
    }
}

int charsWidth(const QWidget *widget, int chars)
{
    // An average character of 7 pixels and 10 characters give 7 × 10 + 8 = 78 pixels.
    return widget->fontMetrics().averageCharWidth() * chars + 8;
}
} // namespace DefinitionStyle

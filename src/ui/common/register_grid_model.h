#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>

#include "data/dataset.h"
class QTableView;

// One column of a register grid: the field it shows, its width in characters, its title and,
// where a value can be wider than the characters allow, a wide value its default width must fit.
struct GridColumn
{
    QString field;
    int width = 10;
    QString title;
    QString widestValue = {};
};

// A read-only table model over a register dataset. Cells are read from the dataset when the
// view asks for them (nothing is copied per cell), so a register of any size scrolls, filters
// and re-sorts at the dataset's own speed.
class RegisterGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Colours of a row: return true and fill background/text to colour it, false to leave the
    // grid's own colours.
    using ColourHook = std::function<bool(int row, QColor &background, QColor &text)>;
    // Whether the title of a column (by field name) carries the sort-marker image.
    using TitleImageHook = std::function<bool(const QString &field)>;

    RegisterGridModel(Dataset *dataset, const QList<GridColumn> &columns, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    const QList<GridColumn> &columns() const { return m_columns; }
    QString fieldName(int column) const;
    int columnOfField(const QString &field) const;   // any case; -1 when absent
    int datasetField(int column) const;              // field index in the dataset, -1 when absent

    void setColourHook(ColourHook hook) { m_colourHook = std::move(hook); }
    void setTitleImageHook(TitleImageHook hook, const QIcon &image);
    QIcon titleImage() const { return m_titleImage; }

    // Asks the views to paint every cell and title again (after the colour settings changed).
    void repaint();
    // True while a row is being inserted or removed: the views move their current row about
    // then, which is no move of the user's.
    bool isChangingRows() const { return m_changingRows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Titles may be changed (saved layouts carry their own titles).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void resetFromDataset();
    void resolveFields();
    // One row of the dataset brought up to date: inserted or removed among the shown rows.
    void beginRowChange(int row, bool insert);
    void endRowChange(bool insert);

    QPointer<Dataset> m_dataset;
    QList<GridColumn> m_columns;
    QVector<int> m_fieldIndex;
    int m_rows = 0;
    bool m_changingRows = false;
    bool m_rowChangeStarted = false;   // begin…Rows() was called for the change under way
    ColourHook m_colourHook;
    TitleImageHook m_titleImageHook;
    QIcon m_titleImage;
};

// The look and behaviour both register grids share: whole-row selection kept visible without
// focus, bold left-aligned one-line titles that act as buttons, resizable columns, no editing,
// the palette of the lists, rows 125 % of the normal height, the model's column widths (widened
// where the title with the sort marker or the column's widest value would not fit), and a
// cell's text as its hint only when the cell cuts it off. Also keeps the view's current row and
// the dataset's current row in step.
void configureRegisterGrid(QTableView *view, RegisterGridModel *model);

// Pixel width of a column of `chars` characters in the view's font.
int gridColumnPixels(const QTableView *view, int chars);
// Pixel width a column needs to show its whole title with the sort marker beside it, and its
// widest value, in the fonts and style the view paints them with.
int gridColumnFitPixels(const QTableView *view, const RegisterGridModel *model, int column);

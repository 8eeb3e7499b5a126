#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTableView>
#include <functional>

class Dataset;
class QLineEdit;

// One column of a look-up list: the list field, its title and its width in characters.
struct LookupColumn
{
    QString field;
    QString title;
    int width = 10;
};

// A read-only table model over a look-up dataset: one row per visible row of the dataset.
class LookupListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LookupListModel(QObject *parent = nullptr);

    // Shows `dataset` with `columns` (either may be replaced at any time).
    void setSource(Dataset *dataset, const QList<LookupColumn> &columns);
    Dataset *dataset() const { return m_dataset; }
    const QList<LookupColumn> &columns() const { return m_columns; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void reset();
    void resolveFields();

    QPointer<Dataset> m_dataset;
    QList<LookupColumn> m_columns;
    QList<int> m_fieldIndex;
    int m_rows = 0;
    QList<QMetaObject::Connection> m_connections;
};

// An edit of the entry form that the look-up grid serves, and what the grid does for it.
struct LookupOwner
{
    QString marker;                       // the edit's name, kept as the grid's owner marker
    QLineEdit *edit = nullptr;
    Dataset *dataset = nullptr;           // the list it offers
    QString filterPrefix;                 // "BLG = ", "ADI_SOYADI = ", …
    QList<LookupColumn> columns;
    // Where the grid drops down (left, top, width in the form's client area); `byButton` tells
    // whether the full-list button opened it. The height is the grid's own.
    std::function<QRect(bool byButton)> placement;
    bool reopenOnDrop = false;            // open the list again each time the grid drops down
    QList<QPair<QString, QString>> copies; // cheque field <- list field, copied by a pick
};

// The one grid that drops down under an owner edit of the customer entry form and
// lists the values used before. Typing narrows the list to the values that begin with the
// typed text; a pick copies the row into the cheque being entered.
class LookupGrid : public QTableView
{
    Q_OBJECT
public:
    static constexpr int GridHeight = 125;

    explicit LookupGrid(QWidget *parent = nullptr);

    // The cheque the picks write into (customerChequeEntry).
    void setEntryDataset(Dataset *dataset);
    void addOwner(const LookupOwner &owner);
    const LookupOwner *owner(const QString &marker) const;

    // The edit the grid currently serves ("holderEdit", …), empty after a pick.
    QString ownerMarker() const { return m_marker; }
    LookupListModel *listModel() const { return m_model; }

    // The owner's text changed by typing: filter the owner's list and drop the grid down.
    void ownerTextChanged(const QString &marker, const QString &text);
    // A key pressed in an owner edit; returns true when the grid used it (Down, Esc).
    bool ownerKeyDown(const QString &marker, int key);
    // The full-list button of an owner, after the form has focused the owner edit: hides the
    // list when it is still open, otherwise drops it down unfiltered.
    void toggleFullList(const QString &marker);
    // Copies the current list row into the cheque (pickCurrentRow, Enter in the grid).
    void pickCurrentRow();
    // Enter and Esc in the grid (gridKeyDown); returns true when used.
    bool gridKeyDown(int key);
    void hideGrid();

    // The filter text for an owner's prefix and typed text: BLG = 'Ak*', quotes doubled.
    static QString filterExpression(const QString &prefix, const QString &text);

signals:
    // A row was copied into the cheque for the owner `marker`.
    void picked(const QString &marker);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void dropDown(const LookupOwner &owner, bool byButton);
    void pick(bool byClick);
    void followDatasetRow(int row);

    QList<LookupOwner> m_owners;
    LookupListModel *m_model = nullptr;
    QPointer<Dataset> m_entry;
    QString m_marker;
    QMetaObject::Connection m_rowConnection;
    bool m_syncing = false;
};

#pragma once

#include "domain/cheque_register.h"

#include <QColor>
#include <QString>
#include <QWidget>

class Dataset;
class IniFile;
class QAction;
class MainWindow;
class QBoxLayout;
class QFrame;
class QKeyEvent;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class QueryBar;
class RegisterGridModel;

// One register page of the main window: its tool bar (record commands, reports, definitions,
// navigation, query bar), its grid with the row colouring and the sort marker, and the note
// strip with the active cheque's description. The window builds one for each register.
//
// Children carry plain names (newButton, searchTextEdit, noteEdit …) under the page, whose own
// name is companyPage / customerPage; only the grid keeps its stored name, GridFirmaCek or
// GridMusteriCek, the section of its layout in GridAyarlari.ini.
class RegisterPage : public QWidget
{
    Q_OBJECT
public:
    RegisterPage(Register reg, MainWindow &window, Dataset *dataset, QWidget *parent = nullptr);
    ~RegisterPage() override;

    Register registerKind() const { return m_register; }
    QTableView *grid() const { return m_grid; }
    QueryBar *queryBar() const { return m_queryBar; }
    Dataset *dataset() const { return m_dataset; }

    // The column the rows are sorted by: empty until set, OTO_SN once a title was drawn.
    QString sortField() const { return m_sortField; }
    // A column title was clicked: sorts the register's rows by that column.
    void sortBy(const QString &field);
    // Index of the title image of a column (0: the sort marker), -1 for none.
    int titleImage(const QString &field);
    // Colours of one cell of a register row; `row` is the row being painted.
    void cellColours(int row, bool highlighted, QColor &background, QColor &text);

    void newCheque();
    void editCheque();
    void deleteCheque();

    // Puts the window's refresh command at the foot of the grid's pop-up menu.
    void addRefreshItem(QAction *refresh);

    void repaintGrid();
    void loadLayout(const IniFile &ini);
    void saveLayout(IniFile &ini) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *buildToolbar();
    void addRecordButtons(QFrame *toolbar, QBoxLayout *row);
    void addMenuButtons(QFrame *toolbar, QBoxLayout *row);
    void addNavigationButtons(QFrame *toolbar, QBoxLayout *row);
    void addQueryControls(QFrame *toolbar, QBoxLayout *row);
    void buildGrid();
    QWidget *buildNoteStrip();
    void bindDataset();
    void updateNote();
    void navigate(int step);

    Register m_register;
    MainWindow &m_window;
    Dataset *m_dataset = nullptr;
    QTableView *m_grid = nullptr;
    RegisterGridModel *m_model = nullptr;
    QPlainTextEdit *m_noteEdit = nullptr;
    QueryBar *m_queryBar = nullptr;
    QMenu *m_statusMenu = nullptr;
    QString m_sortField;
};

#pragma once

#include "domain/cheque_register.h"
#include "reports/report_sql.h"

#include <QDialog>

class DataModule;
class Dataset;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class QPushButton;
class QVBoxLayout;

// Where a custom report goes once its rows are chosen.
enum class ReportOutput { FirstLayout, SecondLayout, Export };

// What the criteria dialog keeps from one showing to the next: everything but the two dates
// and the two check lists, which every showing resets.
struct ReportCriteriaSettings
{
    bool dateRange = true;
    bool byEntryDate = false;
    ReportOutput output = ReportOutput::FirstLayout;
    int sortIndex = -1;         // -1 none, 0 "(yok)", 1.. a sort field
    bool descending = false;
    int currencyIndex = -1;     // -1 none, 0 empty, 1 TL, 2 €, 3 $
    QString title;
};

// The criteria dialog of a custom report, shared by the company and the customer register
// (CompanyReportCriteriaDialog, CustomerReportCriteriaDialog), which differ only in captions,
// lists and sort fields. Every showing reloads the check lists from `dataModule`.
class ReportCriteriaDialog : public QDialog
{
    Q_OBJECT
public:
    Register reg() const { return m_reg; }

    // The choices as the query builder takes them.
    ReportSql::CustomChoices choices() const;
    QString reportTitle() const;
    ReportOutput output() const;

    // The choices that outlive a showing, and putting them back before the next one.
    ReportCriteriaSettings settings() const;
    void restore(const ReportCriteriaSettings &settings);

    // True while a showing reloads the check lists (the event loop runs meanwhile).
    bool isLoading() const { return m_loading; }

protected:
    ReportCriteriaDialog(Register reg, DataModule &dataModule, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildDateBlock(QVBoxLayout *column);
    void buildListBlocks(QHBoxLayout *row);
    void buildSortBlock(QGridLayout *grid);
    void buildButtons(QVBoxLayout *root);

    void resetForShowing();
    void updateDateRangeEnabled();
    void confirm();
    void fillList(QListWidget *list, Dataset *table, const QString &field);
    static void setAllChecked(QListWidget *list, bool checked);
    static QStringList checkedTexts(const QListWidget *list);
    static int checkedIndex(const QGroupBox *group);
    static void checkIndex(QGroupBox *group, int index);

    Register m_reg;
    DataModule &m_dataModule;
    bool m_loading = false;

    QCheckBox *m_dateRangeCheck = nullptr;
    QGroupBox *m_dateFieldGroup = nullptr;
    QDateEdit *m_startDateEdit = nullptr;
    QDateEdit *m_endDateEdit = nullptr;
    QGroupBox *m_outputGroup = nullptr;
    QListWidget *m_statusList = nullptr;
    QListWidget *m_nameList = nullptr;
    QToolButton *m_checkAllStatusesButton = nullptr;
    QToolButton *m_uncheckAllStatusesButton = nullptr;
    QToolButton *m_checkAllNamesButton = nullptr;
    QToolButton *m_uncheckAllNamesButton = nullptr;
    QComboBox *m_sortFieldCombo = nullptr;
    QRadioButton *m_ascendingRadio = nullptr;
    QRadioButton *m_descendingRadio = nullptr;
    QComboBox *m_currencyCombo = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

#pragma once

#include "reports/report_sql.h"

#include <QDialog>

class Dataset;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class QPushButton;

// The criteria dialog of a custom report, shared by the company and the customer register's
// windows (CompanyReportCriteriaDialog, CustomerReportCriteriaDialog), which differ only in captions, lists and
// sort fields. Created on first use and kept: the user's choices survive to the next showing,
// except the two dates and the two check lists, which every showing resets.
class ReportCriteriaDialog : public QDialog
{
    Q_OBJECT
public:
    ReportSql::Register reg() const { return m_reg; }

    // The choices as the query builder takes them.
    ReportSql::CustomChoices choices() const;
    QString reportTitle() const;
    int outputIndex() const;            // SECX1: 0 first layout, 1 second layout, 2 export
    // True while a showing reloads the check lists (the event loop runs meanwhile).
    bool isLoading() const { return m_loading; }

    // Handlers.
    void FormShow();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Label4Click();

    // Controls, named as the program names them.
    QCheckBox *Label4 = nullptr;
    QGroupBox *SECX2 = nullptr;
    QDateEdit *BA = nullptr;
    QDateEdit *BI = nullptr;
    QGroupBox *SECX1 = nullptr;
    QListWidget *secim = nullptr;
    QListWidget *secim2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QComboBox *PARATUR = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    ReportCriteriaDialog(ReportSql::Register reg, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void setAllChecked(QListWidget *list, bool checked);
    void fillList(QListWidget *list, Dataset *table, const QString &field);
    static int checkedIndex(const QGroupBox *group);

    ReportSql::Register m_reg;
    bool m_loading = false;
};

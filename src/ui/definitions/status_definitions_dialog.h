#pragma once

#include <QDialog>

class DefinitionGrid;
class QPushButton;
class QTabWidget;
class Dataset;

// The status definitions: the status names offered for company cheques (table fct) and for
// customer cheques (table mct). Created at start-up and reused; the page and the current row of
// each list stay where they were between showings.
class Tcek_durum_tanimi : public QDialog
{
    Q_OBJECT
public:
    explicit Tcek_durum_tanimi(QWidget *parent = nullptr);

    // The customer statuses the program's own behaviour depends on; they cannot be deleted.
    static const QStringList &protectedStatuses();

    void FormShow();
    void RzButton1Click();   // "YEN TÜR": add a status
    void RzButton3Click();   // "TÜR SİL": delete the current status
    void RzButton5Click();   // "ÇIKIŞ"
    bool FormKeyDown(int key);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool customerPage() const;
    Dataset *currentTable() const;
    void bindGrids();

    QTabWidget *sayfaxx;
    DefinitionGrid *wwDBGrid2;   // company statuses
    DefinitionGrid *wwDBGrid1;   // customer statuses
    QPushButton *RzButton1;
    QPushButton *RzButton3;
    QPushButton *RzButton5;
};

extern Tcek_durum_tanimi *cek_durum_tanimi;

#pragma once

#include "export/export_options.h"
#include "export/export_table.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace Export {

// The export dialog: bound to one table, it lets the user choose the format, the file, the
// fields (checkable and reorderable) and the options of the format, saves and loads its settings
// as a file and writes the rows with a progress window that can stop the export. The options
// object outlives the dialog (the program's one export component keeps it for the whole run).
class ExportDialog : public QDialog
{
    Q_OBJECT
public:
    ExportDialog(const TableSource &source, ExportOptions &options, QWidget *parent = nullptr);

    // The options as the controls show them.
    ExportOptions currentOptions() const;
    // Shows the options in the controls.
    void applyOptions(const ExportOptions &options);

    // Handlers.
    void formatChanged();
    void browseForFile();
    void exportNow();
    void closeDialog();
    void saveSettings();
    void loadSettings();
    void moveFieldUp();
    void moveFieldDown();
    void setAllFieldsChecked(bool checked);

    // Last export's result: rows written, 0 when nothing was written.
    int lastExportedRows() const { return m_lastRows; }

protected:
    void done(int result) override;

private:
    void buildUi();
    QGroupBox *buildFieldBox();
    QGroupBox *buildOptionsBox();
    void fillFields(const QStringList &chosen);
    void updateFormatControls();
    Format selectedFormat() const;
    bool validate(ExportOptions &o);
    bool fileNameFitsFormat(ExportOptions &o);

    const TableSource &m_source;
    ExportOptions &m_options;
    int m_lastRows = 0;

    QListWidget *m_formatList = nullptr;
    QLineEdit *m_fileName = nullptr;
    QPushButton *m_browse = nullptr;
    QListWidget *m_fieldList = nullptr;
    QCheckBox *m_header = nullptr;
    QLineEdit *m_separator = nullptr;
    QComboBox *m_quote = nullptr;
    QLineEdit *m_dateFormat = nullptr;
    QLineEdit *m_decimalSep = nullptr;
    QLineEdit *m_thousandsSep = nullptr;
    QSpinBox *m_decimals = nullptr;
    QComboBox *m_encoding = nullptr;
    QLineEdit *m_title = nullptr;
    QCheckBox *m_openAfter = nullptr;
};

} // namespace Export

/*
 * Builds and runs the modal export dialog, which has a format list, a checklist of fields that can
 * be reordered, format options and a target file name. The constructor builds the widgets and then
 * applyOptions loads an ExportOptions into them; currentOptions reads them back, starting from the
 * stored options so values without a widget are kept. An export goes through currentOptions, then
 * validate (which fills defaults and may correct the file extension), then run with a progress
 * callback. If the dialog closes without a successful export, done still copies the widget state
 * into m_options. Settings can also be saved to or loaded from JSON files.
 */
#include "ui/export/export_dialog.h"

#include "config/atomic_file.h"
#include "config/product.h"
#include "config/program_paths.h"
#include "export/export_job.h"
#include "ui/common/message_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace Export {

namespace {
// File-dialog filter shared by saveSettings and loadSettings.
const QString SettingsFilter = QStringLiteral("Dışa aktarım ayarları (*.json)");

// Turning autoDefault off means Enter in a line edit goes only to the button made default
// explicitly, which is the Aktar button, and not to whichever button last had focus.
QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString extensionFilter(const FormatInfo &f)
{
    // The extension is expected to carry its leading dot: label "CSV" with ".csv" gives "CSV
    // (*.csv);;Tüm dosyalar (*)".
    return QStringLiteral("%1 (*%2);;Tüm dosyalar (*)").arg(f.label, f.extension);
}

// Whether `suffix` (without the dot) is the extension of one of the formats.
bool isFormatExtension(const QString &suffix)
{
    // mid(1) drops the stored extension's leading dot before the case-insensitive compare, and
    // formats with no extension never match.
    return std::any_of(formats().cbegin(), formats().cend(), [&](const FormatInfo &f) {
        return !f.extension.isEmpty() && f.extension.mid(1).compare(suffix, Qt::CaseInsensitive) == 0;
    });
}

// The extension of `name` (without the dot), or empty where the part after the last dot is no
// extension: a date ("Çekler 01.12.2026") or a version ("rapor.v2") is part of the name. Besides
// the formats' own, only a short run of letters, perhaps with one digit after two letters or more
// ("dat", "bak", "mp3"), is taken as an extension the user chose.
QString extensionOf(const QString &name)
{
    // Format extensions are accepted before the pattern is tried. The suffix is whatever follows
    // the last dot, so "Çekler 01.12.2026" yields "2026", which fails both tests and gives an
    // empty result.
    static const QRegularExpression userExtension(QStringLiteral("^(?:[A-Za-z]{1,4}|[A-Za-z]{2,4}[0-9])$"));
    const QString suffix = QFileInfo(name).suffix();
    return isFormatExtension(suffix) || userExtension.match(suffix).hasMatch() ? suffix : QString();
}

// `name` with the extension of `f`: a format's extension is replaced, the format's is added where
// the name has none, and an extension no format uses (the user's own choice, ".dat") is kept.
QString nameWithExtension(const QString &name, const FormatInfo &f)
{
    // With .csv and .xlsx as format extensions and .xlsx as the target, "rapor.csv" becomes
    // "rapor.xlsx", "rapor.dat" stays as it is, and "Çekler 01.12.2026" becomes "Çekler
    // 01.12.2026.xlsx".
    const QString suffix = extensionOf(name);
    if (f.extension.isEmpty() || f.extension.mid(1).compare(suffix, Qt::CaseInsensitive) == 0)
        return name;
    if (suffix.isEmpty())
        return name + f.extension;
    if (isFormatExtension(suffix))
        return name.chopped(suffix.size() + 1) + f.extension;
    return name;
}
} // namespace

ExportDialog::ExportDialog(const TableSource &source, ExportOptions &options, QWidget *parent)
    : QDialog(parent), m_source(source), m_options(options)
{
    setObjectName(QStringLiteral("exportDialog"));
    setWindowTitle(QStringLiteral("Dışa Veri Aktar"));
    setModal(true);
    buildUi();
    // Has to run after buildUi because it writes into the widgets that buildUi creates.
    applyOptions(m_options);
}

void ExportDialog::buildUi()
{
    // The format, field and option boxes sit side by side and take the stretch, with the file row
    // and the button row below them.
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top, 1);

    // Formats.
    auto *formatBox = new QGroupBox(QStringLiteral("Biçim"), this);
    auto *formatLay = new QVBoxLayout(formatBox);
    m_formatList = new QListWidget(formatBox);
    m_formatList->setObjectName(QStringLiteral("formatList"));
    for (const FormatInfo &f : formats()) {
        auto *item = new QListWidgetItem(f.label, m_formatList);
        // The format enum is stored as an int under UserRole, and applyOptions and selectedFormat
        // read it back in the same way.
        item->setData(Qt::UserRole, int(f.format));
    }
    m_formatList->setMinimumWidth(360);
    formatLay->addWidget(m_formatList);
    top->addWidget(formatBox, 2);

    top->addWidget(buildFieldBox(), 2);
    top->addWidget(buildOptionsBox(), 2);

    // File.
    auto *fileLay = new QHBoxLayout;
    fileLay->addWidget(new QLabel(QStringLiteral("Dosya adı:"), this));
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("fileNameEdit"));
    fileLay->addWidget(m_fileName, 1);
    m_browse = button(QStringLiteral("browseButton"), QStringLiteral("Gözat..."), this);
    fileLay->addWidget(m_browse);
    root->addLayout(fileLay);
    m_openAfter = new QCheckBox(QStringLiteral("Aktarımdan sonra dosyayı aç"), this);
    m_openAfter->setObjectName(QStringLiteral("openAfterCheck"));
    root->addWidget(m_openAfter);

    // Buttons.
    auto *buttons = new QHBoxLayout;
    QPushButton *save = button(QStringLiteral("saveSettingsButton"), QStringLiteral("Ayarları Kaydet..."), this);
    QPushButton *load = button(QStringLiteral("loadSettingsButton"), QStringLiteral("Ayarları Yükle..."), this);
    QPushButton *run = button(QStringLiteral("exportButton"), QStringLiteral("Aktar"), this);
    run->setDefault(true);
    QPushButton *close = button(QStringLiteral("closeButton"), QStringLiteral("Kapat"), this);
    buttons->addWidget(save);
    buttons->addWidget(load);
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(close);
    root->addLayout(buttons);

    // This also fires when applyOptions changes the selected row, so formatChanged adjusts
    // whatever name the edit holds at that moment.
    connect(m_formatList, &QListWidget::currentRowChanged, this, &ExportDialog::formatChanged);
    connect(m_browse, &QPushButton::clicked, this, &ExportDialog::browseForFile);
    connect(run, &QPushButton::clicked, this, &ExportDialog::exportNow);
    connect(close, &QPushButton::clicked, this, &ExportDialog::closeDialog);
    connect(save, &QPushButton::clicked, this, &ExportDialog::saveSettings);
    connect(load, &QPushButton::clicked, this, &ExportDialog::loadSettings);
}

// The chosen fields in their order, with the buttons that reorder and check them.
QGroupBox *ExportDialog::buildFieldBox()
{
    auto *fieldBox = new QGroupBox(QStringLiteral("Aktarılacak alanlar"), this);
    auto *fieldLay = new QVBoxLayout(fieldBox);
    m_fieldList = new QListWidget(fieldBox);
    m_fieldList->setObjectName(QStringLiteral("fieldList"));
    // Dragging only reorders items within this list; fillFields also clears each item's drop flag
    // so that a drop lands between items and not onto one.
    m_fieldList->setDragDropMode(QAbstractItemView::InternalMove);
    m_fieldList->setDefaultDropAction(Qt::MoveAction);
    fieldLay->addWidget(m_fieldList, 1);
    auto *fieldButtons = new QHBoxLayout;
    QPushButton *up = button(QStringLiteral("fieldUpButton"), QStringLiteral("Yukarı"), fieldBox);
    QPushButton *down = button(QStringLiteral("fieldDownButton"), QStringLiteral("Aşağı"), fieldBox);
    QPushButton *all = button(QStringLiteral("fieldAllButton"), QStringLiteral("Tümünü seç"), fieldBox);
    QPushButton *none = button(QStringLiteral("fieldNoneButton"), QStringLiteral("Seçimi kaldır"), fieldBox);
    for (QPushButton *b : {up, down, all, none})
        fieldButtons->addWidget(b);
    fieldLay->addLayout(fieldButtons);
    connect(up, &QPushButton::clicked, this, &ExportDialog::moveFieldUp);
    connect(down, &QPushButton::clicked, this, &ExportDialog::moveFieldDown);
    connect(all, &QPushButton::clicked, this, [this] { setAllFieldsChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllFieldsChecked(false); });
    return fieldBox;
}

// The format options; each format uses those it has.
QGroupBox *ExportDialog::buildOptionsBox()
{
    auto *optBox = new QGroupBox(QStringLiteral("Seçenekler"), this);
    auto *form = new QFormLayout(optBox);
    m_header = new QCheckBox(QStringLiteral("Başlık satırı yaz"), optBox);
    m_header->setObjectName(QStringLiteral("headerCheck"));
    form->addRow(m_header);
    m_separator = new QLineEdit(optBox);
    m_separator->setObjectName(QStringLiteral("separatorEdit"));
    // The edit holds at most one character but can be left empty, which is why validate still
    // checks the CSV separator's length.
    m_separator->setMaxLength(1);
    form->addRow(QStringLiteral("CSV alan ayracı:"), m_separator);
    m_quote = new QComboBox(optBox);
    m_quote->setObjectName(QStringLiteral("quoteCombo"));
    // The item data is the quote character itself. currentOptions stores it and applyOptions finds
    // it again with findData.
    m_quote->addItem(QStringLiteral("\" (çift tırnak)"), QStringLiteral("\""));
    m_quote->addItem(QStringLiteral("' (tek tırnak)"), QStringLiteral("'"));
    form->addRow(QStringLiteral("CSV tırnak işareti:"), m_quote);
    m_dateFormat = new QLineEdit(optBox);
    m_dateFormat->setObjectName(QStringLiteral("dateFormatEdit"));
    m_dateFormat->setToolTip(QStringLiteral("Örnek: dd.MM.yyyy"));
    form->addRow(QStringLiteral("Tarih biçimi:"), m_dateFormat);
    m_decimalSep = new QLineEdit(optBox);
    m_decimalSep->setObjectName(QStringLiteral("decimalSeparatorEdit"));
    m_decimalSep->setMaxLength(1);
    form->addRow(QStringLiteral("Ondalık ayracı:"), m_decimalSep);
    m_thousandsSep = new QLineEdit(optBox);
    m_thousandsSep->setObjectName(QStringLiteral("thousandsSeparatorEdit"));
    m_thousandsSep->setMaxLength(1);
    form->addRow(QStringLiteral("Binlik ayracı:"), m_thousandsSep);
    m_decimals = new QSpinBox(optBox);
    m_decimals->setObjectName(QStringLiteral("decimalsSpin"));
    // QSpinBox clamps any value outside 0 to 6, including a value loaded from a settings file.
    m_decimals->setRange(0, 6);
    form->addRow(QStringLiteral("Ondalık basamak:"), m_decimals);
    m_encoding = new QComboBox(optBox);
    m_encoding->setObjectName(QStringLiteral("encodingCombo"));
    // The Encoding enum is kept as int item data, the same pattern used for the format list.
    m_encoding->addItem(QStringLiteral("UTF-8"), int(Encoding::Utf8));
    m_encoding->addItem(QStringLiteral("Windows-1254 (Türkçe)"), int(Encoding::Windows1254));
    form->addRow(QStringLiteral("Karakter kodlaması:"), m_encoding);
    m_title = new QLineEdit(optBox);
    m_title->setObjectName(QStringLiteral("titleEdit"));
    form->addRow(QStringLiteral("Belge başlığı:"), m_title);
    return optBox;
}

// Rebuilds the checklist from the source's columns in the order of chosen, matching names
// case-insensitively and dropping names that no column has. If no chosen name matches, and always
// when chosen is empty, every column is listed in source order and checked. Columns A, B, C with
// chosen "c", "a", "x" give C and A checked, then B unchecked.
void ExportDialog::fillFields(const QStringList &chosen)
{
    const QList<Column> cols = m_source.columns();
    QList<Column> ordered;
    QList<bool> checked;
    bool anyKnown = false;
    for (const QString &name : chosen)
        for (const Column &c : cols)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                anyKnown = true;
    if (anyKnown) {
        // The chosen fields first in their order, the others after them, unchecked.
        for (const QString &name : chosen) {
            for (const Column &c : cols) {
                // The none_of test lists a column only once, even when chosen names it twice, such
                // as "A" and "a".
                if (c.name.compare(name, Qt::CaseInsensitive) == 0
                    && std::none_of(ordered.cbegin(), ordered.cend(),
                                    [&](const Column &o) { return o.name == c.name; })) {
                    ordered << c;
                    checked << true;
                }
            }
        }
        for (const Column &c : cols) {
            if (std::none_of(ordered.cbegin(), ordered.cend(), [&](const Column &o) { return o.name == c.name; })) {
                ordered << c;
                checked << false;
            }
        }
    } else {
        ordered = cols;
        for (int i = 0; i < cols.size(); ++i)
            checked << true;
    }
    m_fieldList->clear();
    for (int i = 0; i < ordered.size(); ++i) {
        // The label is shown and the name is used as a fallback; UserRole and the tooltip keep the
        // column name, which currentOptions exports.
        auto *item = new QListWidgetItem(ordered.at(i).label.isEmpty() ? ordered.at(i).name : ordered.at(i).label,
                                         m_fieldList);
        item->setData(Qt::UserRole, ordered.at(i).name);
        item->setToolTip(ordered.at(i).name);
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
        item->setCheckState(checked.at(i) ? Qt::Checked : Qt::Unchecked);
    }
    // Selecting the first row gives the up and down buttons a current row to act on.
    if (m_fieldList->count())
        m_fieldList->setCurrentRow(0);
}

void ExportDialog::applyOptions(const ExportOptions &o)
{
    // If no item matches o.format, the current row stays as it was.
    for (int i = 0; i < m_formatList->count(); ++i)
        if (m_formatList->item(i)->data(Qt::UserRole).toInt() == int(o.format))
            m_formatList->setCurrentRow(i);
    // An empty file name becomes "EXPORT" plus the format's extension, passed through programFile.
    m_fileName->setText(o.fileName.isEmpty() ? programFile(QStringLiteral("EXPORT") + formatInfo(o.format).extension)
                                             : o.fileName);
    fillFields(o.fields);
    m_header->setChecked(o.headerRow);
    m_separator->setText(o.csvSeparator);
    // findData returns -1 for an unknown quote or encoding, and qMax then falls back to the first
    // item.
    m_quote->setCurrentIndex(qMax(0, m_quote->findData(o.csvQuote)));
    m_dateFormat->setText(o.dateFormat);
    m_decimalSep->setText(o.decimalSeparator);
    m_thousandsSep->setText(o.thousandsSeparator);
    m_decimals->setValue(o.decimals);
    m_encoding->setCurrentIndex(qMax(0, m_encoding->findData(int(o.encoding))));
    m_title->setText(o.title);
    m_openAfter->setChecked(o.openAfter);
    // Called explicitly because setCurrentRow above emits nothing when the row does not change,
    // which would leave the enabled states stale.
    updateFormatControls();
}

ExportOptions ExportDialog::currentOptions() const
{
    // Fields removed here by the widgets are rebuilt below, and fields is reset so that it lists
    // only checked items, by column name, in list order.
    ExportOptions o = m_options; // keeps the fixed settings
    o.format = selectedFormat();
    o.fileName = m_fileName->text().trimmed();
    o.fields.clear();
    for (int i = 0; i < m_fieldList->count(); ++i)
        if (m_fieldList->item(i)->checkState() == Qt::Checked)
            o.fields << m_fieldList->item(i)->data(Qt::UserRole).toString();
    o.headerRow = m_header->isChecked();
    // The separators are not trimmed, so a space stays a usable separator; the file name and date
    // format are trimmed.
    o.csvSeparator = m_separator->text();
    o.csvQuote = m_quote->currentData().toString();
    o.dateFormat = m_dateFormat->text().trimmed();
    o.decimalSeparator = m_decimalSep->text();
    o.thousandsSeparator = m_thousandsSep->text();
    o.decimals = m_decimals->value();
    o.encoding = Encoding(m_encoding->currentData().toInt());
    o.title = m_title->text();
    o.openAfter = m_openAfter->isChecked();
    return o;
}

Format ExportDialog::selectedFormat() const
{
    const QListWidgetItem *item = m_formatList->currentItem();
    // When nothing is selected, Xlsx is assumed.
    return item ? Format(item->data(Qt::UserRole).toInt()) : Format::Xlsx;
}

void ExportDialog::updateFormatControls()
{
    // Only the options the format uses are enabled. Disabled widgets keep their values, and
    // currentOptions still reads them.
    const FormatInfo &f = formatInfo(selectedFormat());
    const bool csv = f.format == Format::Csv;
    const bool file = f.format != Format::Clipboard;
    m_separator->setEnabled(csv);
    m_quote->setEnabled(csv);
    m_encoding->setEnabled(f.textEncoding);
    // DIF and SYLK use the date format without being display-text formats, so they do not get the
    // separators or the decimal count.
    const bool display = f.usesDisplayText || f.format == Format::Dif || f.format == Format::Sylk;
    m_dateFormat->setEnabled(display);
    m_decimalSep->setEnabled(f.usesDisplayText);
    m_thousandsSep->setEnabled(f.usesDisplayText);
    m_decimals->setEnabled(f.usesDisplayText);
    const bool document = f.format == Format::Html || f.format == Format::Pdf || f.format == Format::Rtf
                          || f.format == Format::Doc || f.format == Format::Docx || f.format == Format::Odt
                          || f.format == Format::Latex;
    m_title->setEnabled(document);
    m_header->setEnabled(f.format != Format::Access && f.format != Format::Sql && f.format != Format::Dbf
                         && f.format != Format::Xml);
    // The clipboard target has no file, so the name, Browse and open-after controls are turned off
    // for it.
    m_fileName->setEnabled(file);
    m_browse->setEnabled(file);
    m_openAfter->setEnabled(file);
}

void ExportDialog::formatChanged()
{
    // The file name's extension follows the format.
    const QString name = m_fileName->text().trimmed();
    // An empty name is left empty here; validate rejects it later for file formats.
    if (!name.isEmpty())
        m_fileName->setText(nameWithExtension(name, formatInfo(selectedFormat())));
    updateFormatControls();
}

void ExportDialog::browseForFile()
{
    const FormatInfo &f = formatInfo(selectedFormat());
    QString chosen = MessageService::instance().saveFileName(QStringLiteral("Dışa Aktarılacak Dosya"),
                                                             m_fileName->text(), extensionFilter(f));
    if (chosen.isEmpty())
        return;
    // A returned name with no recognised extension gets the format's. A different format's
    // extension is kept here, and fileNameFitsFormat asks about it at export time.
    if (extensionOf(chosen).isEmpty())
        chosen += f.extension;
    m_fileName->setText(QDir::toNativeSeparators(chosen));
}

// Checks run in order and stop at the first failure, which focuses the widget to fix. On success o
// may have changed: an empty date format or decimal separator gets a default, and the file name
// may get the format's extension.
bool ExportDialog::validate(ExportOptions &o)
{
    if (o.fields.isEmpty()) {
        Msg::warning(QStringLiteral("Aktarılacak alan seçilmedi.\r\nLütfen en az bir alan işaretleyiniz."));
        m_fieldList->setFocus();
        return false;
    }
    // The CSV separator must be exactly one character, must differ from the quote and must not be
    // CR or LF; a separator of " with quote " is rejected.
    if (o.format == Format::Csv
        && (o.csvSeparator.size() != 1 || o.csvSeparator == o.csvQuote || o.csvSeparator == QLatin1String("\r")
            || o.csvSeparator == QLatin1String("\n"))) {
        Msg::warning(QStringLiteral("CSV alan ayracı tek bir karakter olmalı ve tırnak işaretinden farklı olmalıdır."));
        m_separator->setFocus();
        return false;
    }
    // These defaults apply to every format, including those whose widgets for them are disabled.
    if (o.dateFormat.isEmpty())
        o.dateFormat = QStringLiteral("dd.MM.yyyy");
    if (o.decimalSeparator.isEmpty())
        o.decimalSeparator = QStringLiteral(",");
    // The clipboard skips every file check.
    if (o.format != Format::Clipboard) {
        if (o.fileName.isEmpty()) {
            Msg::warning(QStringLiteral("Dosya adı boş olamaz."));
            m_fileName->setFocus();
            return false;
        }
        if (!fileNameFitsFormat(o))
            return false;
        const QFileInfo fi(o.fileName);
        // Only an existing regular file prompts; if the user does not confirm, false is returned
        // and the dialog stays open.
        if (fi.exists() && fi.isFile()
            && !Msg::question(QStringLiteral("Bu dosya zaten var:\r\n%1\r\nÜzerine yazılsın mı?")
                                  .arg(QDir::toNativeSeparators(fi.absoluteFilePath())),
                              QString(), MessageService::No))
            return false;
    }
    return true;
}

// A name typed or chosen with another format's extension would hide what the file holds: the
// user is asked whether to correct it (Evet), keep it (Hayır) or go back (İptal). A name without
// an extension gets the format's.
bool ExportDialog::fileNameFitsFormat(ExportOptions &o)
{
    const FormatInfo &f = formatInfo(o.format);
    const QString fitting = nameWithExtension(o.fileName, f);
    // Names that already fit arrive here, including those with the user's own extension such as
    // ".dat", since nameWithExtension returns them unchanged.
    if (fitting == o.fileName)
        return true;
    // A non-empty extension at this point can only belong to another format. A name with no
    // extension skips the question and gets the format's extension directly.
    if (!extensionOf(o.fileName).isEmpty()) {
        const int answer = MessageService::instance().message(
            Product::ApplicationTitle,
            QStringLiteral("Dosya adının uzantısı seçilen biçime uymuyor:\r\n%1\r\nSeçilen biçim: %2\r\n"
                           "Dosya adı şöyle düzeltilsin mi?\r\n%3")
                .arg(QDir::toNativeSeparators(o.fileName), f.label, QDir::toNativeSeparators(fitting)),
            MessageService::Icon::Question, MessageService::Yes | MessageService::No | MessageService::Cancel,
            MessageService::Yes);
        if (answer == MessageService::Cancel) {
            m_fileName->setFocus();
            return false;
        }
        // Hayır exports under the mismatched name exactly as typed.
        if (answer == MessageService::No)
            return true;
    }
    // Written to both the options and the edit so that the user sees the name that was used.
    o.fileName = fitting;
    m_fileName->setText(fitting);
    return true;
}

void ExportDialog::exportNow()
{
    // Reset first, so that a failed or cancelled export leaves 0.
    m_lastRows = 0;
    ExportOptions o = currentOptions();
    if (!validate(o))
        return;
    // The validated options, defaults included, are kept before running, so they stay even if the
    // export then fails.
    m_options = o;

    QProgressDialog progress(QStringLiteral("Kayıtlar yazılıyor..."), QStringLiteral("Durdur"), 0,
                             qMax(1, m_source.rowCount()), this);
    progress.setWindowTitle(QStringLiteral("Dışa Veri Aktar"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the work lasts beyond 500 ms. With autoClose and autoReset off,
    // reaching the maximum neither hides nor resets it while writing goes on, so it is closed
    // explicitly on each path below.
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Returns false once Durdur has been pressed; the second argument is ignored.
    const ProgressFn fn = [&progress](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    Result result;
    try {
        result = run(m_source, o, fn);
    } catch (const ExportCancelled &e) {
        progress.close();
        Msg::information(e.message());
        return;
    } catch (const AppError &e) {
        progress.close();
        Msg::warning(e.message());
        return;
    }
    progress.close();
    m_lastRows = result.rows;
    if (o.format == Format::Clipboard) {
        Msg::information(QStringLiteral("%1 kayıt panoya kopyalandı.").arg(result.rows));
    } else {
        Msg::information(QStringLiteral("%1 kayıt aktarıldı:\r\n%2").arg(result.rows).arg(QDir::toNativeSeparators(result.path)));
        // Opening afterwards applies only to file exports, and failing to open is a warning after
        // the export has already succeeded.
        if (o.openAfter && !openFile(result.path))
            Msg::warning(QStringLiteral("Dosya açılamadı; bu dosya türünü açacak bir program bulunamadı:\r\n%1")
                             .arg(QDir::toNativeSeparators(result.path)));
    }
    // Accepting means done leaves m_options as exportNow set it.
    accept();
}

void ExportDialog::closeDialog()
{
    reject();
}

// Kapat, Esc and closing the window all come through here via reject. The widget state, not
// validated, is kept for the next export; on accept m_options already holds the validated options.
void ExportDialog::done(int result)
{
    // Whatever the user set stays for the next export of the run.
    if (result != QDialog::Accepted)
        m_options = currentOptions();
    QDialog::done(result);
}

void ExportDialog::saveSettings()
{
    const QString path = MessageService::instance().saveFileName(
        QStringLiteral("Ayarları Kaydet"), programFile(QStringLiteral("export_ayarlari.json")), SettingsFilter);
    if (path.isEmpty())
        return;
    try {
        // Saves what the widgets show now, without validation. A write failure is shown together
        // with its cause and leaves the dialog as it was.
        writeFileAtomically(path, currentOptions().toJson());
    } catch (const FileWriteError &e) {
        Msg::warning(QStringLiteral("Ayar dosyası yazılamadı:\r\n%1\r\n%2").arg(QDir::toNativeSeparators(path), e.cause()));
    }
}

void ExportDialog::loadSettings()
{
    const QString path = MessageService::instance().openFileName(QStringLiteral("Ayarları Yükle"),
                                                                 programDir(), SettingsFilter);
    if (path.isEmpty())
        return;
    QFile file(path);
    // fromJson works on a copy of the current options, and applyOptions runs only on success, so a
    // bad file leaves the dialog unchanged.
    ExportOptions o = currentOptions();
    // A settings file is small; anything large is not one of ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024 || !o.fromJson(file.readAll())) {
        Msg::warning(QStringLiteral("Ayar dosyası okunamadı ya da geçerli bir dışa aktarım ayar dosyası değil:\r\n%1")
                         .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Reselects the format, refills the fields and updates the enabled states from the loaded
    // options.
    applyOptions(o);
}

void ExportDialog::moveFieldUp()
{
    const int row = m_fieldList->currentRow();
    // Nothing happens on the first row or when there is no current row.
    if (row <= 0)
        return;
    // Taking and reinserting the item keeps its check state, data and label; keeping it current
    // allows repeated moves.
    QListWidgetItem *item = m_fieldList->takeItem(row);
    m_fieldList->insertItem(row - 1, item);
    m_fieldList->setCurrentRow(row - 1);
}

void ExportDialog::moveFieldDown()
{
    const int row = m_fieldList->currentRow();
    // Nothing happens on the last row or when there is no current row.
    if (row < 0 || row >= m_fieldList->count() - 1)
        return;
    QListWidgetItem *item = m_fieldList->takeItem(row);
    m_fieldList->insertItem(row + 1, item);
    m_fieldList->setCurrentRow(row + 1);
}

// Shared by the "Tümünü seç" and "Seçimi kaldır" buttons; the order of the list is left unchanged.
void ExportDialog::setAllFieldsChecked(bool checked)
{
    for (int i = 0; i < m_fieldList->count(); ++i)
        m_fieldList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace Export

/*
 * Writes the table as an Excel 2007 workbook through libxlsxwriter, straight to the temporary
 * file's path. XlsxWriter::write opens the workbook in constant-memory mode and adds one landscape
 * sheet with a footer, column widths and four cell formats. It then writes an optional bold header
 * row and each data row through writeCell, and closes the workbook, which is when the file is
 * written. Every library error is turned into a FileWriteError by fail. WorkbookGuard frees the
 * workbook if anything throws before the close.
 */
#include "export/export_writer.h"

#include <QDate>
#include <QFile>

#include <xlsxwriter.h>

#include <cerrno>

namespace Export {

namespace {
// `systemError` is errno right after the call; it tells the cause only for the errors of file
// operations, for the others it may be left over from anything.
[[noreturn]] void fail(const AtomicFile &file, lxw_error err, int systemError = 0)
{
    // Relies on the order of lxw_error's values: the codes from creating the file through closing
    // the zip are the file operations that pass errno on. All other codes report 0.
    const bool fileOperation = err >= LXW_ERROR_CREATING_XLSX_FILE && err <= LXW_ERROR_ZIP_CLOSE;
    throw FileWriteError(file.targetPath(), fileOperation ? systemError : 0,
                         QString::fromUtf8(lxw_strerror(err)));
}

// Frees the workbook (and its temporary files) when a row throws, without writing the file.
struct WorkbookGuard
{
    lxw_workbook *wb;
    ~WorkbookGuard()
    {
        // The pointer is set to null just before workbook_close, so the workbook is never freed
        // twice.
        if (wb)
            lxw_workbook_free(wb);
    }
};

// The cell formats of the sheet: the bold header, the date, the amount, and wrapped text.
struct CellFormats
{
    lxw_format *bold;
    lxw_format *date;
    lxw_format *money;
    lxw_format *wrap;
};

// The formats belong to the workbook and stay valid until it is freed, so CellFormats holds plain
// pointers.
CellFormats addCellFormats(lxw_workbook *wb)
{
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *dateFmt = workbook_add_format(wb);
    // The date format is a fixed day.month.year code and does not follow options.dateFormat. The
    // amount format groups thousands and shows two decimals, using the separators of the program
    // that opens the file.
    format_set_num_format(dateFmt, "dd.mm.yyyy");
    lxw_format *moneyFmt = workbook_add_format(wb);
    format_set_num_format(moneyFmt, "#,##0.00");
    lxw_format *wrapFmt = workbook_add_format(wb);
    format_set_text_wrap(wrapFmt);
    format_set_align(wrapFmt, LXW_ALIGN_VERTICAL_TOP);
    return {bold, dateFmt, moneyFmt, wrapFmt};
}

// Writes one filled cell: dates and numbers as values the spreadsheet can reckon with.
lxw_error writeCell(lxw_worksheet *ws, lxw_row_t y, int c, const QVariant &v, const Column &col,
                    const ExportOptions &o, const CellFormats &formats)
{
    lxw_error err = LXW_NO_ERROR;
    if (col.type == FieldType::Date) {
        const QDate d = Values::toDate(v);
        if (d.isValid()) {
            // The time part is zero, so the cell holds a whole-day date value shown through the
            // date format.
            lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
            err = worksheet_write_datetime(ws, y, lxw_col_t(c), &dt, formats.date);
        } else {
            // A date that does not parse is kept as unformatted text rather than dropped.
            const QByteArray s = v.toString().toUtf8();
            err = worksheet_write_string(ws, y, lxw_col_t(c), s.constData(), nullptr);
        }
    } else if (Values::isNumeric(col.type)) {
        // Numbers are stored as doubles, so options.decimals and the options' separators do not
        // apply here. Only Money cells get the amount format.
        err = worksheet_write_number(ws, y, lxw_col_t(c), v.toDouble(),
                                     col.type == FieldType::Money ? formats.money : nullptr);
    } else {
        QString text = Values::displayText(v, col, o);
        // Only "\r\n" is folded here. A cell whose text has a line break gets the wrap format, so
        // it shows on several lines aligned to the top.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QByteArray s = text.toUtf8();
        err = worksheet_write_string(ws, y, lxw_col_t(c), s.constData(),
                                     text.contains(QLatin1Char('\n')) ? formats.wrap : nullptr);
    }
    return err;
}
} // namespace

void XlsxWriter::write(const TableSource &t, const ExportOptions &o, AtomicFile &out,
                       const ProgressFn &progress)
{
    // The temporary path is written in the local file-name encoding, as the C library expects.
    const QByteArray file = QFile::encodeName(out.tempPath());
    lxw_workbook_options wbo = {};
    // Rows go out one by one; constant memory keeps a 100,000-row export small.
    wbo.constant_memory = LXW_TRUE;
    // A null tmpdir lets libxlsxwriter choose the system's temporary directory for its working
    // files.
    wbo.tmpdir = nullptr;
    WorkbookGuard guard{workbook_new_opt(file.constData(), &wbo)};
    lxw_workbook *wb = guard.wb;
    // A workbook that could not be created is reported as a memory failure, with no errno passed
    // on.
    if (!wb)
        fail(out, LXW_ERROR_MEMORY_MALLOC_FAILED);

    // Excel allows at most 31 characters in a sheet name, so the title is cut to that length
    // before encoding.
    const QByteArray sheetName = o.sheetTitle.left(31).toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheetName.constData());
    if (!ws)
        fail(out, LXW_ERROR_SHEETNAME_ALREADY_USED);
    const QByteArray footer = o.pageFooter.toUtf8();
    worksheet_set_footer(ws, footer.constData());
    worksheet_set_landscape(ws);

    const CellFormats formats = addCellFormats(wb);

    const QList<Column> cols = t.columns();
    // Width is the larger of displayWidth and the label length, plus 2, held between 8 and 60. For
    // example, width 10 with a 4-letter label gives 12, width 3 gives 8, and a 70-letter label
    // gives 60.
    for (int c = 0; c < cols.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                             qBound(8, qMax(cols.at(c).displayWidth, int(cols.at(c).label.size())) + 2, 60),
                             nullptr);

    lxw_row_t y = 0;
    if (o.headerRow) {
        for (int c = 0; c < cols.size(); ++c) {
            const QByteArray s = headerText(cols.at(c)).toUtf8();
            worksheet_write_string(ws, y, lxw_col_t(c), s.constData(), formats.bold);
        }
        ++y;
    }
    const int rows = t.rowCount();
    // Checked before any data row is written. With a header row, one row fewer is left for
    // records.
    if (rows + qsizetype(y) > LXW_ROW_MAX)
        throw ExportError(QStringLiteral("Excel 2007 sayfası en çok %1 satır alır; %2 kayıt sığmaz.")
                              .arg(LXW_ROW_MAX).arg(rows));
    ProgressTicker tick(progress, rows);
    // y moves on with r even when a row has only empty cells, so sheet rows stay in step with
    // table rows.
    for (int r = 0; r < rows; ++r, ++y) {
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = t.value(r, c);
            const Column &col = cols.at(c);
            // Null and invalid values leave the cell unwritten, so it stays empty in the sheet.
            if (v.isNull() || !v.isValid())
                continue;
            const lxw_error err = writeCell(ws, y, c, v, col, o, formats);
            // A string too long for a cell leaves that cell unwritten, and the export goes on. Any
            // other error stops the export.
            if (err != LXW_NO_ERROR && err != LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
                fail(out, err);
        }
        tick.row(r + 1);
    }
    // workbook_close frees the workbook whether or not it succeeds, so the guard must let go of it
    // first.
    guard.wb = nullptr;
    // errno is cleared so that the value read after the close comes from the close alone.
    errno = 0;
    const lxw_error err = workbook_close(wb);
    const int systemError = errno;
    if (err != LXW_NO_ERROR)
        fail(out, err, systemError);
}

} // namespace Export

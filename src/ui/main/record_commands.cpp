#include "ui/main/record_commands.h"

#include "config/ini_file.h"
#include "config/program_paths.h"
#include "data/dataset.h"
#include "data/data_module.h"
#include "ui/common/message_service.h"
#include "ui/entry/entry_forms.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

const QString Firma = QStringLiteral("FIRMA");

// What differs between the two registers.
struct Register
{
    bool company;
    QString table;
    Dataset *list;        // register query
    Dataset *entry;       // live entry query
    QString statusField;
    QString emptyWarning;
    QString deleteQuestion;
};

Register registerOf(const QString &cekTuru)
{
    if (cekTuru == Firma)
        return {true, QStringLiteral("firma_cek"), g_dataModule->companyCheques, g_dataModule->companyChequeEntry,
                QStringLiteral("CEK_DURUMU"), QStringLiteral("\r\nHiç bir Tanımlı Firma Çeki Yok."),
                QStringLiteral("AKTİF FİRMA ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?")};
    return {false, QStringLiteral("museri_cek"), g_dataModule->customerCheques, g_dataModule->customerChequeEntry,
            QStringLiteral("CEK_DURUM"), QStringLiteral("\r\nTanımlı hiçbir Müşteri Çeki Yok."),
            QStringLiteral("AKTİF MÜŞTERİ ÇEKİ SİLİNECEK.\r\n\r\nDEVAM EDİLSİN Mİ?")};
}

qint64 activeSerial(Dataset *list)
{
    return list->fieldValue(QStringLiteral("OTO_SN")).toLongLong();
}

// Reopens the register with its SQL text and filter unchanged and stands it on `serial`
// (on the first row when that cheque is not among the rows).
void reopenAt(Dataset *list, qint64 serial)
{
    list->close();
    list->open();
    if (!list->locate(QStringLiteral("OTO_SN"), serial))
        list->first();
}

// Shows the entry form of the register in `mode` while the command waits.
void runEntryForm(Tcekformu *window, bool company, EntryMode mode)
{
    if (company)
        EntryForms::runCompanyForm(*g_dataModule, mode, window);
    else
        EntryForms::runCustomerForm(*g_dataModule, mode, window);
}

// The due counters count the reopened register, so a new cheque shows in them at once.
void updateCounters(Tcekformu *window)
{
    if (!window)
        window = cekformu;
    if (window)
        window->UpdateCounters();
}

QString sqlQuoted(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Runs one UPDATE or DELETE through a statement query, closed before and after.
void runStatement(Dataset *statement, const QString &sql)
{
    statement->close();
    statement->setSql(sql);
    try {
        statement->execSql();
    } catch (...) {
        statement->close();
        throw;
    }
    statement->close();
}

void changeStatus(const QString &cekTuru, const QString &status)
{
    const Register r = registerOf(cekTuru);
    if (!r.list->isActive() || r.list->isEmpty())
        return;
    const qint64 serial = activeSerial(r.list);
    runStatement(g_dataModule->statement,
                 QStringLiteral("UPDATE ") + r.table + QStringLiteral(" SET ") + r.statusField
                     + QStringLiteral(" = ") + sqlQuoted(status) + QStringLiteral(" WHERE OTO_SN = ")
                     + QString::number(serial));
    reopenAt(r.list, serial);
}

} // namespace

namespace RecordCommands {

void newCheque(Tcekformu *window, const QString &cekTuru)
{
    const Register r = registerOf(cekTuru);
    r.entry->close();
    r.entry->setSql(QStringLiteral("select * from ") + r.table);
    r.entry->open();
    r.entry->append();

    runEntryForm(window, r.company, EntryMode::New);

    reopenAt(r.list, r.entry->tag());
    r.entry->close();
    updateCounters(window);
}

void editCheque(Tcekformu *window, const QString &cekTuru)
{
    const Register r = registerOf(cekTuru);
    if (!r.list->isActive() || r.list->isEmpty()) {
        Msg::warning(r.emptyWarning);
        return;
    }
    const qint64 serial = activeSerial(r.list);
    r.entry->close();
    r.entry->setSql(QStringLiteral("select * from ") + r.table + QStringLiteral(" WHERE OTO_SN = ")
                    + QString::number(serial));
    r.entry->open();
    if (r.entry->isEmpty()) {
        MessageService::instance().message(QStringLiteral("Dikkat"),
                                           QStringLiteral("\r\nÇek kaydı bulunamadı."),
                                           MessageService::Icon::Warning, MessageService::Ok);
        r.entry->close();
        return;
    }

    runEntryForm(window, r.company, EntryMode::Edit);

    r.entry->close();
    // Back to the cheque that was opened, whatever else was saved from the form meanwhile.
    r.entry->setTag(serial);
    reopenAt(r.list, serial);
    updateCounters(window);
}

void deleteCheque(Tcekformu *window, const QString &cekTuru)
{
    const Register r = registerOf(cekTuru);
    if (!r.list->isActive() || r.list->isEmpty()) {
        Msg::warning(r.emptyWarning);
        return;
    }
    if (!Msg::question(r.deleteQuestion))
        return;
    const qint64 serial = activeSerial(r.list);
    runStatement(g_dataModule->deleteStatement,
                 QStringLiteral("delete from ") + r.table + QStringLiteral(" where OTO_SN = ")
                     + QString::number(serial));
    r.list->close();
    r.list->open();
    updateCounters(window);
}

void populateStatusMenu(Tcekformu *window, QMenu *menu, const QString &cekTuru)
{
    Q_UNUSED(window);
    const bool company = cekTuru == Firma;
    menu->clear();

    auto *title = menu->addAction(QStringLiteral("- ÇEK DURUMUNU DEĞİŞTİR -"));
    title->setObjectName(company ? QStringLiteral("EKDURUMUNUDETR1") : QStringLiteral("EKDURUMUNUDETR2"));

    struct Item { const char *name; QString caption; bool writesCaption; };
    const QList<Item> items = company
        ? QList<Item>{{"DEND1", QStringLiteral("ÖDENDİ"), true},
                      {"DENMED1", QStringLiteral("ÖDENMEDİ"), true},
                      {"ADEALINDI1", QStringLiteral("İADE ALINDI"), true},
                      {"BO1", QStringLiteral("(BOŞ)"), false}}
        : QList<Item>{{"POR1", QStringLiteral("PORTFÖYDE"), true},
                      {"AHSLEDLD1", QStringLiteral("TAHSİL EDİLDİ"), true},
                      {"ADEEDLD1", QStringLiteral("İADE EDİLDİ"), true},
                      {"BANKATAHSLDE1", QStringLiteral("BANKA TAHSİLDE"), true},
                      {"KARILIIYOK1", QStringLiteral("KARŞILIĞI YOK"), true}};
    for (const Item &item : items) {
        QAction *action = menu->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        // The hint is the status the item writes; "(BOŞ)" has none and writes the empty status.
        const QString status = item.writesCaption ? item.caption : QString();
        action->setToolTip(status);
        action->setData(status);
        QObject::connect(action, &QAction::triggered, menu, [action, cekTuru] {
            changeStatus(cekTuru, action->data().toString());
        });
    }
    menu->setToolTipsVisible(true);
    menu->addSeparator();

    const QString checkName = company ? QStringLiteral("DENDSonrasKasayaKaydet1")
                                      : QStringLiteral("AHSLEDLDSonrasKasayaKaydet1");
    QAction *check = menu->addAction(company ? QStringLiteral("\"ÖDENDİ\" Sonrası Kasaya Kaydet")
                                             : QStringLiteral("\"TAHSİL EDİLDİ\" Sonrası Kasaya Kaydet"));
    check->setObjectName(checkName);
    check->setCheckable(true);
    check->setChecked(IniFile(programFile(QStringLiteral("Ayarlar.ini")))
                          .readBool(QStringLiteral("AYARLAR"), checkName, false));
    QObject::connect(check, &QAction::triggered, menu, [checkName](bool checked) {
        IniFile(programFile(QStringLiteral("Ayarlar.ini")))
            .writeBool(QStringLiteral("AYARLAR"), checkName, checked);
    });
}

} // namespace RecordCommands

#pragma once

#include <QString>

// Column names of the cheque tables and of the definition lists, as stored in the database.
// Where a column exists in only one register its name says which.
namespace Column {
// Both cheque tables.
inline const QString Serial = QStringLiteral("OTO_SN");             // automatic serial number
inline const QString DueDate = QStringLiteral("VADE_TARIHI");
inline const QString Amount = QStringLiteral("CEK_TUTARI");
inline const QString ChequeNumber = QStringLiteral("CEK_NUMARASI");
inline const QString Description = QStringLiteral("ACIKLAMA");
inline const QString Currency = QStringLiteral("PARATURU");
inline const QString EntryDate = QStringLiteral("KAYIT_TARIHI");
inline const QString ModuleId = QStringLiteral("MODUL_ID");
inline const QString Flag = QStringLiteral("DRM");

// Company register (firma_cek): cheques the business writes.
inline const QString CompanyBank = QStringLiteral("BANKA_ADI");
inline const QString CompanyBranch = QStringLiteral("BANKA_SUBESI");
inline const QString CompanyAccountNumber = QStringLiteral("HESAP_NUMARASI");
inline const QString CompanyRecipient = QStringLiteral("CEKI_ALAN");
inline const QString CompanyStatus = QStringLiteral("CEK_DURUMU");

// Customer register (museri_cek): cheques the business receives.
inline const QString CustomerEndorsed = QStringLiteral("CEK_CIROLU");
inline const QString CustomerEndorser = QStringLiteral("CIRO_EDEN");
inline const QString CustomerAccountHolder = QStringLiteral("HESAPSAHIBI");
inline const QString CustomerBank = QStringLiteral("BANKASI");
inline const QString CustomerBranch = QStringLiteral("SUBESI");
inline const QString CustomerAccountNumber = QStringLiteral("HESAPNO");
inline const QString CustomerStatus = QStringLiteral("CEK_DURUM");
inline const QString CustomerCollectionBank = QStringLiteral("TAHSIL_BANKA");
inline const QString CustomerCollectionBranch = QStringLiteral("TAHSIL_SUBE");
inline const QString CustomerEndorsedTo = QStringLiteral("KIME_CIRO");
inline const QString CustomerDrawer = QStringLiteral("KESIDECI");
inline const QString CustomerTrackingNumber = QStringLiteral("CEK_TAKIP_NO");

// Status lists (fct, mct).
inline const QString StatusName = QStringLiteral("CEK_ADI");

// The company's bank accounts (Firma_Banka_Bilgileri).
inline const QString BankName = QStringLiteral("BANKA_ADI");
inline const QString BankBranch = QStringLiteral("SUBE_ADI");
inline const QString BankAccountNumber = QStringLiteral("HESAP_NUMARASI");

// The company's recipients (firmadan_ceki_alan).
inline const QString RecipientName = QStringLiteral("CEKI_ALAN_KISI");

// Customers (museri_bilgileri).
inline const QString CustomerName = QStringLiteral("ADI_SOYADI");
inline const QString CustomerInfoBank = QStringLiteral("BANKA_ADI");
inline const QString CustomerInfoBranch = QStringLiteral("SUBESI");
inline const QString CustomerInfoAccountNumber = QStringLiteral("HESAP_NO");
} // namespace Column

// Table names, as stored in the database.
namespace Table {
inline const QString CompanyCheques = QStringLiteral("firma_cek");
inline const QString CustomerCheques = QStringLiteral("museri_cek");
inline const QString CompanyStatuses = QStringLiteral("fct");
inline const QString CustomerStatuses = QStringLiteral("mct");
inline const QString BankAccounts = QStringLiteral("Firma_Banka_Bilgileri");
inline const QString Recipients = QStringLiteral("firmadan_ceki_alan");
inline const QString Customers = QStringLiteral("museri_bilgileri");
} // namespace Table

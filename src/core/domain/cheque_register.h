#pragma once

#include "domain/columns.h"

#include <QString>

// The two registers of cheques: those the business writes to payees (company) and those it
// receives from customers. What differs between them by name is looked up here, never spelt
// out at the place of use.
enum class Register { Company, Customer };

struct RegisterInfo
{
    Register id;
    QString code;           // "FIRMA" / "MUSTERI": the register as the page and menu code names it
    QString table;          // the cheque table
    QString statusColumn;   // the cheque's status
    QString statusTable;    // the list of statuses the user may choose from
    QString settledStatus;  // a cheque that needs no more watching
    QString dueStatus;      // a cheque still waiting to be paid or collected
    QString title;          // how the user knows the register: "FİRMA" / "MÜŞTERİ"
};

namespace Registers {
const RegisterInfo &info(Register reg);
inline const QString &code(Register reg) { return info(reg).code; }
inline const QString &table(Register reg) { return info(reg).table; }
inline const QString &statusColumn(Register reg) { return info(reg).statusColumn; }
inline const QString &statusTable(Register reg) { return info(reg).statusTable; }

// The register of a code: "FIRMA" is the company register, any other text the customer one.
Register fromCode(const QString &code);

inline constexpr Register all[] = {Register::Company, Register::Customer};
} // namespace Registers

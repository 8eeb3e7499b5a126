/*
 * Holds, for each of the two cheque registers, its code, tables, status column, status values and
 * title; info() builds both on its first call and hands out references, and fromCode() maps a
 * stored code back to its register.
 */
#include "domain/cheque_register.h"

namespace Registers {

// The records are function-local statics, so returned references, and those from the header's
// accessors, stay valid until program exit.
const RegisterInfo &info(Register reg)
{
    // The code "FIRMA" has a plain I, while the title "FİRMA" has a dotted İ.
    static const RegisterInfo company{Register::Company,
                                      QStringLiteral("FIRMA"),
                                      Table::CompanyCheques,
                                      Column::CompanyStatus,
                                      Table::CompanyStatuses,
                                      QStringLiteral("ÖDENDİ"),
                                      QStringLiteral("ÖDENMEDİ"),
                                      QStringLiteral("FİRMA")};
    static const RegisterInfo customer{Register::Customer,
                                       QStringLiteral("MUSTERI"),
                                       Table::CustomerCheques,
                                       Column::CustomerStatus,
                                       Table::CustomerStatuses,
                                       QStringLiteral("TAHSİL EDİLDİ"),
                                       QStringLiteral("PORTFÖYDE"),
                                       QStringLiteral("MÜŞTERİ")};
    return reg == Register::Company ? company : customer;
}

Register fromCode(const QString &code)
{
    // The comparison is exact and case-sensitive: "firma", "FİRMA" or an empty text all give
    // Customer.
    return code == info(Register::Company).code ? Register::Company : Register::Customer;
}

} // namespace Registers

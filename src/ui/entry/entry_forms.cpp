/*
 * Each runner builds its form on the stack, so the form is destroyed when exec() returns, or when
 * an exception leaves the function.
 */
#include "ui/entry/entry_forms.h"

#include "ui/entry/company_cheque_form.h"
#include "ui/entry/customer_cheque_form.h"

namespace EntryForms {

void runCompanyForm(DataModule &data, EntryMode mode, QWidget *parent)
{
    CompanyChequeForm form(data, mode, parent);
    form.exec();
}

void runCustomerForm(DataModule &data, EntryMode mode, QWidget *parent)
{
    CustomerChequeForm form(data, mode, parent);
    form.exec();
}

} // namespace EntryForms

#pragma once

#include "ui/entry/entry_mode.h"

class DataModule;
class QWidget;

// The record commands' way into the entry forms: each creates its form over `parent`, shows it
// modally on the current row of the register's entry dataset and frees it afterwards, also when
// the modal loop ends by an error.
namespace EntryForms {
void runCompanyForm(DataModule &data, EntryMode mode, QWidget *parent);
void runCustomerForm(DataModule &data, EntryMode mode, QWidget *parent);
} // namespace EntryForms

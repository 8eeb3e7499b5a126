#pragma once

#include "domain/cheque_register.h"

#include <QMetaType>

// Lets a test table carry the register a row runs on.
Q_DECLARE_METATYPE(Register)

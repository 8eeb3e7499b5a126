#pragma once

// Whether an entry form types a new cheque (on a row its caller appended) or changes a stored one.
enum class EntryMode { New, Edit };

// Must not compile: the core library does not see the user interface's headers.
#include "ui/common/message_service.h"

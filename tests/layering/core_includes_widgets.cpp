// Must not compile: the core library is built without Qt Widgets.
#include <QWidget>

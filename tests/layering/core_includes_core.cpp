// Must compile: the control for the two probes that must not, so that they fail for the
// reason they are meant to and not because the probe build itself is broken.
#include "data/dataset.h"
#include "reports/report_renderer.h"

#pragma once

// Start-up of the program: settings file, program folder, the long-lived windows, event loop.
namespace Startup {
int run(int argc, char *argv[]);
} // namespace Startup

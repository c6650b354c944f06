// The command-line tool's sources are built into the velmora-cli executable only; this unit builds
// them into the test binary too, so the tests run the very same code in-process.
#include "cli/CliDialogs.cpp"
#include "cli/CliOptions.cpp"
#include "cli/CliReport.cpp"
#include "cli/CliRunner.cpp"
#include "cli/CliTexts.cpp"

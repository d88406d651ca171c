#pragma once

#include "cli/cli_options.h"
#include "request/case.h"

// --breath: the case's breath test with the options in place of the session's entries, written as
// German lines or, with --json, as {"law": "de", "breath": {…}}; with --pdf as its page. Returns the exit
// status: 2 with one German line on standard error where a value is refused.
int RunBreathCli(const CliOptions& options, Case inputs);

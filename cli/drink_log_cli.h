#pragma once

#include "cli/cli_options.h"
#include "request/calc_request.h"

class Cbac;

// The command line with a drink log (--drink or --timeline): the log read and computed for the
// person of `inputs` on `bac` (parameters and deficit loaded), and the outputs the options ask
// for. Returns the exit status: 1 for a drink that cannot be read or a file that cannot be
// written, 2 for a drink or person that is refused.
int RunDrinkLogCli(const CliOptions& options, Cbac& bac, const CalcInputs& inputs);

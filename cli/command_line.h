#pragma once

// Zecholin without a window: the inputs from a session file or the design values, one calculation,
// and the results as JSON, PDF, CSV or a short German summary. Needs no display and reads and
// writes no zecholin.ini. Returns the exit status: 0 success, 2 an input refused (one German line
// on standard error), 1 a usage error or a file that cannot be read or written.
int RunCommandLine(int argc, char** argv);

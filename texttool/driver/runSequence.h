#pragma once
// The run of the tool from the banner to the last requested function.

namespace quillmark {

// Prints the banner, reads the options and runs the requested functions: the import or the
// export, then the script analysis. Returns 1 when -o and -i are both given, 0 otherwise;
// errors are thrown, for runReportingErrors.
int runTool(int argc, const char* const argv[]);

} // namespace quillmark

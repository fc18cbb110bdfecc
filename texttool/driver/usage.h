#pragma once
// The banner and the usage text of the console.

namespace quillmark {

// "Quillmark <version> by Orvanel", the version being the project's.
const char* bannerLine();

// The version alone, "0.2".
const char* versionNumber();

// Writes the usage text to standard output.
void printUsage();

} // namespace quillmark

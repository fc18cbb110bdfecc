#pragma once
// How an import runs: -n checks the files as the import would and writes nothing.

namespace quillmark {

// An import that writes, or one that checks the files as the import would and writes nothing.
enum class ImportMode { write, checkOnly };

} // namespace quillmark

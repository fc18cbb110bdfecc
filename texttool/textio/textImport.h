#pragma once
// Import of edited text files back into the game file and the archive, through temporary copies.

namespace quillmark {

// Rewrites the game file's text block from the game-text file. Throws std::runtime_error;
// the game file is unchanged unless the final replacement was reached.
void importGameTexts();

// Rewrites the archive's TEXT resources from the resource-text file and moves the offsets of
// every later resource. Throws std::runtime_error; the archive is unchanged on failure.
void importResourceTexts();

} // namespace quillmark

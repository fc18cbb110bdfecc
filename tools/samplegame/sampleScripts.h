#pragma once
// The script part of the invented sample game: an item table whose text properties pair voice
// samples with texts and name the numbered-text sources, routines in the game file and in
// TABLES resources that use every listing group, nested conditions, indirect operands, texts
// of the game file and of the TEXT resources, and voices with the same-voice marker.

#include "builders/gameDirBuilder.h"

namespace samplegame {

// Sets the item count and the game file's tail (items, then routines) and writes every TABLES
// resource. The string ids it uses are those of the sample's texts.
void addSampleScripts(builders::GameDirBuilder& builder);

} // namespace samplegame

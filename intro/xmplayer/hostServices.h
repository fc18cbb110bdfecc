#pragma once
// What a host may use of the player beyond its five control operations (setFileCallbacks,
// loadSong, startSong, stopSong, freeSong), named in one place:
//   - rendering without a device or audio thread: beginRendering puts a song at its start,
//     renderBlock renders its blocks one after another (a recording, the XM-to-WAV renderer);
//   - modules held in memory: useMemoryFiles installs file callbacks over blocks of bytes
//     (a module embedded in the program), loadSongFromMemory loads one block directly;
//   - the fade that ends a stopped song (fadeOut), for a host that renders without a
//     device and ends the sound itself, as fadeOutSong does with one.
// The intro's show includes this header for exactly these; the include-boundary check lets
// it include no other header of the player beyond those of the control operations, the
// device interface and the output constants.

#include "intro/xmplayer/fadeOut.h"
#include "intro/xmplayer/memoryFile.h"
#include "intro/xmplayer/songControl.h"

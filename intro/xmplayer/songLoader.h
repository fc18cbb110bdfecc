#pragma once
// Loads an XM ("Extended Module") file into a Song through five file callbacks that the
// host installs; the player itself never touches files or resources.
//
// XM layout, all numbers little-endian, offsets from the start of the file:
//
//   offset  size  field
//   0       17    "Extended Module: "            (checked byte for byte)
//   17      43    module name, 0x1A, tracker name, version (not read)
//   60      4     header size H, counted from offset 60
//   64      2×8   song length, restart position, channels, patterns P, instruments,
//                 flags (bit 0 linear table), default tempo, default BPM
//   80      256   order table
//   60 + H        P patterns: header (length 4, packing 1, rows 2, packed size 2 = 9 bytes)
//                 then packed-size bytes of packed cells, up to rows × channels of them
//   ...           instruments, directly behind the last pattern: header of size S (name,
//                 sample count N, note-to-sample map, two envelopes of 12 points, envelope
//                 settings, auto-vibrato, fadeout), N sample headers of 40 bytes (lengths in
//                 bytes, volume, finetune, type, panning, relative note, name), then the N
//                 samples' delta-coded data
//
// A packed cell starts with a byte b: with bit 7 set, bits 0..4 say which of note,
// instrument, volume column, effect type and effect parameter follow; with bit 7 clear, b is
// the note and the other four fields follow. Note 97 is key off. Sample data holds the
// differences between successive values, 8 or 16 bits wide (type bit 4).
//
// Limits enforced, so that no file makes the player read or write outside its records:
// - refused: a wrong signature, more than 32 channels, an instrument with more than 16
//   samples, more pattern cells in all than 256 patterns × 256 rows × 32 channels, more than
//   2^25 frames in all from a sample provider;
// - trimmed: a song length above 256 is cut to 256; a restart position at or beyond the song
//   length becomes 0; instruments beyond the 128 that cells can name are not read; a pattern
//   of 0 rows plays as one empty row; a loop reaching beyond its sample is cut to the sample;
//   a sample whose data would reach beyond the end of the file is cut to the bytes there
//   (samples from a sample provider keep their length); the cells of a pattern are read
//   within its packed size, and cells past the packed data are empty.
// Short reads are otherwise not detected: a field the file does not supply reads as 0.

#include <cstdint>
#include <memory>
#include <string>

#include "intro/xmplayer/fileCallbacks.h"
#include "intro/xmplayer/song.h"

namespace xmplayer {

// Reads the module that the installed openCallback(name, userData) opens. With a
// sampleProvider, sample data comes from it (plain, not delta-coded) and the file's sample
// bytes are skipped. Returns none when no callbacks are installed, the file does not open or
// is refused; loadSongError() then says why. A failed load touches no playback. Host's
// thread only.
SongPtr loadSong(const char* name, SampleProvider sampleProvider = nullptr);

// loadSong through the given callbacks instead of the installed ones.
SongPtr loadSongThrough(const FileCallbacks& callbacks, const char* name, SampleProvider sampleProvider);

// Why the last load returned none ("" after a success).
const std::string& loadSongError();

} // namespace xmplayer

#pragma once
// The XM player's public face: everything a host may call, in one header. The player plays
// one XM module at a time into a looping ring of 16-bit stereo frames, which either a sound
// device plays (an audio thread of the player, or the host, keeps rendering the blocks the
// device has left) or the host takes block by block without any device (a recording, the
// XM-to-WAV renderer). It reads modules only through file callbacks that the host installs,
// or from bytes in memory; it touches no file, resource or device of its own.
//
// Sections: the output format; the fade that ends the sound; the sound device seam; songs;
// the file callbacks; loading; memory files; playback; rendering without a device. Outside
// intro/xmplayer/ (its own tests, benchmarks and fuzz target aside) this is the one header of the
// player that may be included: the include-boundary check says so.
//
// Glossary:
//   sample - one 16-bit value of one channel (or one instrument's recorded sound)
//   frame  - one sample per output channel: left then right, 4 bytes in the ring
//   block  - blockFrames consecutive frames of the ring, rendered in one go (20 ms)
//   ring   - blockCount blocks that the device plays over and over
//   byte   - what the device counts its play position in: 4 per frame
//
// Threads: one player per process; one song plays at a time. The host's thread calls the
// operations here; while a song plays only the audio thread renders. The two threads share
// just two flags (a stop request and a rendering mark), and no locks.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace xmplayer {

// ---- The output format, fixed for the whole program: every rate, step and tick length is
// computed from these.

// Output frames per second.
inline constexpr std::int32_t outputRate = 44100;

// Half the length of the output ring, in milliseconds (the ring holds twice this).
inline constexpr std::int32_t bufferLengthMs = 1000;

// The output ring is a loop of 16-bit stereo frames in blocks of 20 ms of frames, rounded up
// to a multiple of 4: 884 at 44100 Hz.
inline constexpr std::int32_t blockFrames = (outputRate * 20 / 1000 + 3) / 4 * 4;
// Twice the buffer length: 88400 frames, about 2 s.
inline constexpr std::int32_t ringFrames = (bufferLengthMs / 20) * blockFrames * 2;
inline constexpr std::int32_t blockCount = ringFrames / blockFrames; // 100
inline constexpr std::int32_t bytesPerFrame = 4;                     // 16-bit stereo

// ---- The short fade that ends the sound when it is stopped, instead of a cut: a cut from a
// loud sample to zero in one step clicks. The gain falls in a straight line from 1 at the
// fade's first frame to 0 after its last, over fadeOutFrames frames (10 ms); every frame
// after the fade is silent. It is applied where the sound leaves the player, to frames
// already rendered, so nothing in the song's replay changes.

inline constexpr std::int32_t fadeOutFrames = outputRate / 100; // 441

// Fades count stereo frames at frames, the first of them being frame `first` of the fade
// (0 = its beginning); frames at or past fadeOutFrames become silent.
void fadeOut(std::int16_t* frames, std::int32_t count, std::int32_t first);

// ---- The sound device as the player sees it: one ring of 16-bit stereo frames at
// outputRate that the device plays in a loop until reset. The host implements it (the
// platform's sound output; a fake in tests).

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Takes the device for frameCount stereo frames at ring, played in a loop at rate frames
    // per second once start is called; nothing plays yet. The ring is owned by the player
    // and stays valid until close; the player fills it between open and start. False when
    // the device cannot be opened.
    virtual bool open(const std::int16_t* ring, std::int32_t frameCount, std::int32_t rate) = 0;

    // Starts playing the ring from its first frame, over and over; the play position counts
    // from here.
    virtual void start() = 0;

    // Bytes played since start; the block being played is derived from it. Called from the
    // audio thread.
    virtual std::uint64_t playPositionBytes() = 0;

    // Stops the sound at once and gives the ring back.
    virtual void reset() = 0;

    // Releases the device; the ring is not touched afterwards.
    virtual void close() = 0;

    // Gives the calling thread (the audio thread) the highest scheduling priority it can.
    virtual void raiseThreadPriority() = 0;
};

// ---- Songs. A Song is one loaded module with its playing position; the host holds it only
// through these handles.

struct Song;

// Fills buffer with byteCount bytes of plain (not delta-coded) sample data of the given
// 0-based instrument and sample; bits is 8 or 16 (16-bit values little-endian).
using SampleProvider = void (*)(void* buffer, std::int32_t byteCount, int bits, int instrumentIndex,
                                int sampleIndex);

// Releases a song as freeSong does: stops it first when it is the song being played or
// rendered.
struct SongDeleter {
    void operator()(Song* song) const;
};
using SongPtr = std::unique_ptr<Song, SongDeleter>;

// ---- The five file operations the player reads a song with. The host installs them.

using FileHandle = void*;

// Origins of seekCallback.
inline constexpr int seekFromStart = 0;
inline constexpr int seekFromCurrent = 1;
inline constexpr int seekFromEnd = 2;

// open is given the userData installed with the callbacks and gives none when it fails; the
// handle it gives carries whatever the other four need. read copies up to count bytes from
// the current position and advances it (the player never learns how many came); seek moves
// the position by offset from origin (seekFromStart, seekFromCurrent or seekFromEnd).
struct FileCallbacks {
    FileHandle (*openCallback)(const char* name, void* userData) = nullptr;
    void (*closeCallback)(FileHandle handle) = nullptr;
    void (*readCallback)(void* buffer, std::int32_t count, FileHandle handle) = nullptr;
    void (*seekCallback)(FileHandle handle, std::int64_t offset, int origin) = nullptr;
    std::int64_t (*tellCallback)(FileHandle handle) = nullptr;
    void* userData = nullptr; // not owned; passed to openCallback
};

// Installs the five callbacks and userData when all five are given; when any is missing it
// clears all five. Call it before loadSong, from the host's thread while no song loads.
void setFileCallbacks(decltype(FileCallbacks::openCallback) open,
                      decltype(FileCallbacks::closeCallback) close,
                      decltype(FileCallbacks::readCallback) read,
                      decltype(FileCallbacks::seekCallback) seek,
                      decltype(FileCallbacks::tellCallback) tell, void* userData = nullptr);

// True while all five callbacks are installed.
bool fileCallbacksInstalled();

// The installed callbacks (all none when they are not installed).
const FileCallbacks& installedFileCallbacks();

// ---- Loading.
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

// Reads the module that the installed openCallback(name, userData) opens. With a
// sampleProvider, sample data comes from it (plain, not delta-coded) and the file's sample
// bytes are skipped. Returns none when no callbacks are installed, the file does not open or
// is refused; loadSongError() then says why. A failed load touches no playback. Host's
// thread only.
SongPtr loadSong(const char* name, SampleProvider sampleProvider = nullptr);

// loadSong through the given callbacks instead of the installed ones.
SongPtr loadSongThrough(const FileCallbacks& callbacks, const char* name,
                        SampleProvider sampleProvider);

// Why the last load returned none ("" after a success).
const std::string& loadSongError();

// ---- Memory files: a read-only file over a block of bytes in memory (the intro's module
// resource), with the five file operations, so that a module carried inside the program loads
// like one on disk.

struct MemoryFile {
    std::int32_t size = 0;
    std::int32_t position = 0;          // always 0..size
    const std::uint8_t* data = nullptr; // not owned; size bytes
};

// Creates a MemoryFile over size bytes at data (none and 0 give an empty file). The caller
// releases it with closeMemoryFile; the bytes must outlive it.
MemoryFile* openMemoryFile(const std::uint8_t* data, std::int32_t size);
void closeMemoryFile(MemoryFile* file);

// Copies up to count bytes from the position into buffer and advances the position; at the
// end fewer (or no) bytes come and the rest of buffer is left as it was.
void readMemoryFile(void* buffer, std::int32_t count, MemoryFile& file);

// origin seekFromStart, seekFromCurrent or seekFromEnd; any other origin leaves the position.
// The result is limited to 0..size.
void seekMemoryFile(MemoryFile& file, std::int64_t offset, int origin);

std::int32_t tellMemoryFile(const MemoryFile& file);

// Finds the bytes a file name stands for (the intro's embedded module, a test's module);
// false when the name stands for nothing. userData is what useMemoryFiles was given. The
// bytes must outlive every file opened on them.
using MemoryBlockFinder = bool (*)(const char* name, void* userData, const std::uint8_t*& data,
                                   std::int32_t& size);

// A finder with its user data, as useMemoryFiles keeps it.
struct MemoryBlockSource {
    MemoryBlockFinder findBlock = nullptr;
    void* userData = nullptr; // not owned
};

// Installs the five operations above as the player's file callbacks (setFileCallbacks):
// opening a name asks findBlock(name, userData, ...) for its bytes and fails when it finds
// none. A findBlock of none clears the callbacks. Host's thread, while no song loads.
void useMemoryFiles(MemoryBlockFinder findBlock, void* userData = nullptr);

// Loads the module held in bytes as loadSong does, with sampleProvider (none for the file's
// own sample data), through memory files of its own: the installed file callbacks are
// neither used nor changed. None, with loadSongError saying why, when the module is refused
// or larger than 2 GB. The bytes are not needed after the call. Host's thread.
SongPtr loadSongFromMemory(std::span<const std::uint8_t> bytes,
                           SampleProvider sampleProvider = nullptr);

// ---- Playback of the current song: one looping ring of 16-bit stereo frames, divided into
// 20 ms blocks, that the device plays over and over while an audio thread renders each block
// again as soon as the device has left it, about two seconds ahead of what is heard.
// renderBlock is the one place where the song's ticks and the mixer are driven.

// Installs the device that startSong opens (not owned; it must outlive playback). None
// makes startSong fail. Host's thread, while nothing plays.
void setAudioDevice(AudioDevice* device);

// Who does the audio thread's work once a song is started: the player's own thread, woken
// every 5 ms, or (for tests that must not depend on scheduling) the host, by calling
// serviceAudio whenever it likes.
enum class AudioThread { start, none };

// Plays song from its beginning with fresh channel and voice state. Stops whatever played
// before, then opens the device (nothing plays yet), renders the whole ring on the calling
// thread, starts the device and, with AudioThread::start, the audio thread. False, with
// nothing playing, when song is none, the file callbacks are not installed, there is no
// device or it does not open; a device that does not open leaves song untouched.
bool startSong(Song* song, AudioThread thread = AudioThread::start);

// What one wake-up of the audio thread does: reads the device's play position and renders
// every block the device has left since the last look, never the one it plays. Returns the
// number of blocks rendered. Only for a song started with AudioThread::none, on the host's
// thread; otherwise it does nothing and returns 0.
std::int32_t serviceAudio();

// Ends playback of whatever song plays and returns once the audio thread has ended. False
// only when song is none; stopping when nothing plays changes nothing.
bool stopSong(const Song* song);

// Ends playback as stopSong does, but with a fade (fadeOut) instead of a cut: the ring right
// after what the device may hold already is faded and then silent, and the device is stopped
// once it has taken the fade, about 50 ms later (at most a quarter of a second where its
// position stands still). Host's thread. False only when song is none.
bool fadeOutSong(const Song* song);

// Waits until no block is being rendered, stops playback (whichever song plays), then
// releases song and everything it owns. False for none.
bool freeSong(SongPtr song);

// Returns once the audio thread is not rendering a block.
void waitUntilNotRendering();

// ---- Rendering without a device or audio thread (a recording, the XM-to-WAV renderer).

// Puts song at its beginning as startSong does, stopping whatever played, and makes it
// current; renderBlock then renders its blocks one after another. stopSong ends it. False
// when song is none.
bool beginRendering(Song* song);

// Renders block writeBlock of the current song into the ring and advances writeBlock;
// returns the block's blockFrames frames (left first), valid until the block's next lap.
// Runs on the rendering thread: no allocation, no locks. None without a current song.
const std::int16_t* renderBlock();

} // namespace xmplayer

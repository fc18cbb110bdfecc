/*
 * Steps a song through its orders and rows, one tick per call of processTick. Tick 0 moves to the
 * position pending in nextOrder and nextRow, then hands each channel its cell; the other ticks
 * rerun the same row for the continuing effects. Cells may set the pending position, and
 * processTick fills in the following row when none did. resetReplay has to come before the first
 * tick. Channel state lives in thePlayer, position and tempo in the song.
 */
#include "intro/xmplayer/replay.h"

#include <algorithm>

#include "intro/xmplayer/channelRow.h"
#include "intro/xmplayer/playerState.h"
#include "intro/xmplayer/voiceUpdate.h"

namespace xmplayer {

namespace {

int playedChannels(const Song& song)
{
    return std::clamp<int>(song.channelCount, 0, maxChannels);
}

const Pattern* patternAt(const Song& song, int orderPosition)
{
    if (orderPosition < 0 || orderPosition >= maxOrders) {
        return nullptr;
    }
    const std::size_t index = song.orders[orderPosition];
    return index < song.patterns.size() ? &song.patterns[index] : nullptr;
}

// A missing pattern and a pattern without rows last one row.
int rowCountAt(const Song& song, int orderPosition)
{
    const Pattern* pattern = patternAt(song, orderPosition);
    return pattern == nullptr ? 1 : std::max(pattern->rows, 1);
}

// The cells of the current row, channelCount of them, or none when nothing happens on the
// row.
const PatternCell* currentRowCells(const Song& song)
{
    static const std::array<PatternCell, maxChannels> emptyRow{};
    const Pattern* pattern = patternAt(song, song.orderPosition);
    if (pattern == nullptr || song.channelCount <= 0 || song.row < 0 || song.row >= pattern->rows) {
        return nullptr;
    }
    // Rows are spaced by the song's own channel count, not the clamped one: with 40 channels row 2
    // starts at cell 80, though only the first 32 cells are played.
    const std::size_t first =
        static_cast<std::size_t>(song.row) * static_cast<std::size_t>(song.channelCount);
    if (first + static_cast<std::size_t>(song.channelCount) > pattern->cells.size()) {
        // An empty row still runs every channel on tick 0, while null makes processRow skip them.
        // The shared row has maxChannels cells, hence the limit.
        return pattern->rowsBeyondCellsAreEmpty && song.channelCount <= maxChannels
                   ? emptyRow.data()
                   : nullptr;
    }
    return &pattern->cells[first];
}

// A channel may change the global volume after the channels before it have updated their
// voices: when the tick changed it, every channel's voice takes the new level on this tick.
void refreshVolumesAfterGlobalChange(const Song& song, std::int32_t globalVolumeBefore)
{
    if (song.globalVolume == globalVolumeBefore) {
        return;
    }
    const int channels = playedChannels(song);
    for (int c = 0; c < channels; ++c) {
        updateVoiceVolume(thePlayer.channels[c], song);
    }
}

// Where the song goes after the last row of the current order.
void advanceToNextOrder(Song& song)
{
    const int orders = usedOrders(song);
    int next = song.orderPosition + 1;
    if (next >= orders) {
        // With 10 orders and restart position 4, order 9 is followed by order 4; a restart
        // position of 12 would give order 0.
        next =
            song.restartPosition >= 0 && song.restartPosition < orders ? song.restartPosition : 0;
    }
    song.nextOrder = next;
    song.nextRow = 0;
}

} // namespace

void resetReplay(Song& song)
{
    song.globalVolume = song.initialGlobalVolume;
    song.globalVolumeSlide = 0;
    // -1 means nothing is pending, so the first tick stays on the order and row set below.
    song.nextOrder = -1;
    song.nextRow = -1;
    song.speed = song.defaultSpeed;
    song.row = 0;
    song.orderPosition = 0;
    song.framesLeftInTick = 0;
    song.tick = 0;
    song.patternDelayTicks = 0;
    setBpm(song, song.defaultBpm);
    clearChannelTable(thePlayer.channels, thePlayer.voices);
}

void processTick(Song& song)
{
    if (song.tick == 0) {
        // The pending position is taken up only here, so a jump read on tick 0 leaves the row's
        // remaining ticks on their own cells.
        if (song.nextOrder >= 0) {
            song.orderPosition = song.nextOrder;
        }
        if (song.nextRow >= 0) {
            song.row = song.nextRow;
        }
        processRow(song);
        // Still -1 means that no cell chose a row. In a 64-row pattern row 63 then gives 64, which
        // moves on to the next order.
        if (song.nextRow == -1) {
            song.nextRow = song.row + 1;
            if (song.nextRow >= rowCountAt(song, song.orderPosition)) {
                advanceToNextOrder(song);
            }
        }
    } else {
        processTickEffects(song);
    }
    song.tick += 1;
    // Speed 6 with 12 delay ticks holds the row for 18 ticks. A speed set by the row already
    // counts for that row, and speed 0 lasts one tick, like speed 1.
    if (song.tick >= song.speed + song.patternDelayTicks) {
        song.tick = 0;
        song.patternDelayTicks = 0;
    }
}

void processRow(Song& song)
{
    song.nextRow = -1;
    song.nextOrder = -1;
    const PatternCell* cells = currentRowCells(song);
    if (cells == nullptr) {
        return;
    }
    // Shared by the row's channels from left to right, so that a pattern break can tell whether an
    // earlier channel has jumped.
    bool jumpSeen = false;
    const std::int32_t globalVolume = song.globalVolume;
    const int channels = playedChannels(song);
    for (int c = 0; c < channels; ++c) {
        processChannelRow(song, thePlayer.channels[c], cells[c], jumpSeen);
    }
    refreshVolumesAfterGlobalChange(song, globalVolume);
}

void processTickEffects(Song& song)
{
    static const PatternCell emptyCell{};
    const PatternCell* cells = currentRowCells(song);
    const std::int32_t globalVolume = song.globalVolume;
    const int channels = playedChannels(song);
    for (int c = 0; c < channels; ++c) {
        // Without cells the channels still get their tick, with an empty cell, so whatever
        // continues from earlier rows goes on.
        processChannelTick(song, thePlayer.channels[c], cells != nullptr ? cells[c] : emptyCell);
    }
    refreshVolumesAfterGlobalChange(song, globalVolume);
}

} // namespace xmplayer

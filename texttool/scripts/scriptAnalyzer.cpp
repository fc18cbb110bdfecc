/*
 * Walks the routines of the game file and then those of the TABLES resources, turning byte code
 * into listing lines and into records that pair voice samples with string ids. run wraps analyse,
 * which resets the state, opens both inputs and loads the text index before readGameFile and
 * readTables hand over to readRoutineList, readLines and readInstruction. The operand readers
 * share line_, where the instruction text grows, and textId_, which a voice operand takes over
 * from the text operand read before it, so operands must be handled in file order. The voice lists
 * come after the last routine.
 */
#include "texttool/scripts/scriptAnalyzer.h"

#include <stdexcept>
#include <utility>

#include "texttool/base/detailedError.h"
#include "texttool/base/fileHelpers.h"
#include "texttool/base/messages.h"
#include "texttool/base/outputFile.h"
#include "texttool/gamedata/gameFile.h"
#include "texttool/gamedata/resourceArchive.h"
#include "texttool/scripts/itemTable.h"
#include "texttool/scripts/scriptOperands.h"

namespace quillmark {

namespace {

// Lines of routine 0 start with game data that the listing does not need.
constexpr std::uint32_t routineZeroLineSkip = 6;
// A line that opens more blocks than this is damaged data: the indentation of every further
// line would grow with it, and the listing with the square of the line's length.
constexpr std::uint32_t maxOpenBlocks = 1024;

// The printed forms of the comparisons, assignments and arithmetic: prefix, first operand,
// middle, second operand (0 for none), suffix. copyff names its destination second.
struct OwnForm {
    const char* prefix;
    char first;
    const char* middle;
    char second;
    const char* suffix;
    // True prints the two operands in the reverse of the order they were read in. It requires
    // second to be non-zero, as readOwnForm then dereferences the second operand.
    bool destinationSecond;
};

// Each table is indexed by the opcode minus the first opcode of its range, so its rows must stay
// in opcode order without gaps: 45 gives arithmetic[4], the "+=" with two bracketed operands. A
// null result makes readOwnForm print a routine call.
const OwnForm* ownFormOf(std::uint8_t opcode)
{
    static const OwnForm comparisons[] = {
        {"if ([", 'B', "] == 0) {", 0, "", false},    // 11 zero
        {"if ([", 'B', "] != 0) {", 0, "", false},    // 12 notZero
        {"if ([", 'B', "] == ", 'N', ") {", false},   // 13 eq
        {"if ([", 'B', "] != ", 'N', ") {", false},   // 14 notEq
        {"if ([", 'B', "] > ", 'N', ") {", false},    // 15 gt
        {"if ([", 'B', "] < ", 'N', ") {", false},    // 16 lt
        {"if ([", 'B', "] == [", 'B', "]) {", false}, // 17 eqf
        {"if ([", 'B', "] != [", 'B', "]) {", false}, // 18 notEqf
        {"if ([", 'B', "] < [", 'B', "]) {", false},  // 19 ltf
        {"if ([", 'B', "] > [", 'B', "]) {", false},  // 20 gtf
    };
    static const OwnForm copyff = {"[", 'B', "] = [", 'B', "]", true};
    static const OwnForm arithmetic[] = {
        {"[", 'B', "] = 0", 0, "", false},          // 41 clear
        {"[", 'B', "] = ", 'N', "", false},         // 42 let
        {"[", 'B', "] += ", 'N', "", false},        // 43 add
        {"[", 'B', "] -= ", 'N', "", false},        // 44 sub
        {"[", 'B', "] += [", 'B', "]", false},      // 45 addf
        {"[", 'B', "] -= [", 'B', "]", false},      // 46 subf
        {"[", 'B', "] *= ", 'N', "", false},        // 47 mul
        {"[", 'B', "] /= ", 'N', "", false},        // 48 div
        {"[", 'B', "] *= [", 'B', "]", false},      // 49 mulf
        {"[", 'B', "] /= [", 'B', "]", false},      // 50 divf
        {"[", 'B', "] %= ", 'N', "", false},        // 51 mod
        {"[", 'B', "] %= [", 'B', "]", false},      // 52 modf
        {"[", 'B', "] = random(", 'N', ")", false}, // 53 random
    };
    if (opcode >= 11 && opcode <= 20) {
        return &comparisons[opcode - 11];
    }
    if (opcode == 36) {
        return &copyff;
    }
    if (opcode >= 41 && opcode <= 53) {
        return &arithmetic[opcode - 41];
    }
    return nullptr;
}

// The range 11 to 20 must match the comparisons table, whose forms all end in an opening brace. An
// opcode missing here would print a brace that readInstruction never closes.
bool opensBlock(std::uint8_t opcode)
{
    return listingGroup(opcode) == ListingGroup::condition || (opcode >= 11 && opcode <= 20);
}

} // namespace

ScriptAnalyzer::ScriptAnalyzer(const RunSettings& settings, const AnalysisTasks& tasks)
    : opcodes_(OpcodeTable::forGame(settings.profile->game)), settings_(settings), tasks_(tasks),
      textIndex_(*settings.profile)
{
    reset();
}

ScriptAnalyzer::~ScriptAnalyzer() = default;

// Only the three file-writing tasks count, in this fixed order; pairings and textUses alone give
// an empty list.
std::vector<std::string> AnalysisTasks::outputFileNames() const
{
    std::vector<std::string> names;
    for (const auto& [wanted, name] :
         {std::pair{listing, scriptsFileName}, std::pair{wav2Txt, wav2TxtFileName},
          std::pair{txt2Wav, txt2WavFileName}}) {
        if (wanted) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Used by the constructor and at the start of every analyse, so a repeated run begins clean and
// drops the results of the one before.
void ScriptAnalyzer::reset()
{
    listingMode_ = tasks_.listing;
    collectingVoices_ = tasks_.wav2Txt || tasks_.txt2Wav || tasks_.pairings;
    depth_ = 0;
    tablesNumber_ = 0;
    routineId_ = 0;
    // The id a voice operand is paired with when no text-carrying operand has been read yet. It is
    // set only here and in readTextOperand, so it carries over from one routine to the next.
    textId_ = 0xFFFF;
    lastVoice_ = 0;
    repeatCount_ = 0;
    numberedTextIds_ = noNumberedTextIds;
    // Swapping with an empty temporary also gives the memory back, which clear would not.
    std::vector<VoiceRecord>().swap(voiceRecords_);
    std::vector<TextUse>().swap(textUses_);
    if (collectingVoices_) {
        voiceRecords_.reserve(static_cast<std::size_t>(profile().voiceCount));
    }
    // The listing refers to the stream inside scriptsOut_, so it has to go first.
    listing_.reset();
    for (std::ifstream* stream : {&gameIn_, &archiveIn_}) {
        if (stream->is_open()) {
            stream->close();
        }
    }
    scriptsOut_.reset();
    textIndex_ = TextIndex(profile());
    line_.clear();
}

void ScriptAnalyzer::run()
{
    try {
        analyse();
    } catch (const SystemFailure&) {
        // This failure already carries the system's reason and passes unchanged.
        throw;
    } catch (const std::runtime_error&) {
        // Whatever a read that the system failed was taken for (a parse error, a short file),
        // the failure is the system's.
        if (gameIn_.bad()) {
            checkRead(gameIn_, profile().gameFileName);
        }
        if (archiveIn_.bad()) {
            checkRead(archiveIn_, profile().archiveFileName);
        }
        throw;
    }
}

// Both inputs and the text index are ready before SCRIPTS.TXT is set up, so an exception from
// opening or loading them comes before that output is touched. An exception later on skips the
// commit.
void ScriptAnalyzer::analyse()
{
    reset();
    openRegularFileForReading(gameIn_, settings_.gameFilePath);
    openRegularFileForReading(archiveIn_, settings_.archiveFilePath);
    loadTextIndex(textIndex_, archiveIn_, profile(), settings_.gameDir);
    if (listingMode_) {
        scriptsOut_.emplace(settings_.outputPath(scriptsFileName), scriptsFileName);
        listing_.emplace(scriptsOut_->stream(), tasks_.addresses, settings_.lineEnd);
    }
    readGameFile();
    readTables();
    if (scriptsOut_) {
        listing_.reset();
        scriptsOut_->commit();
        scriptsOut_.reset();
    }
    if (collectingVoices_) {
        writeVoiceLists();
    }
    archiveIn_.close();
    gameIn_.close();
}

// routineId_ goes into the lookup, so it must already be that of the routine being read. The
// lookup shares the streams with the running ScriptInput, whose own offset count depends on the
// position being put back.
std::string ScriptAnalyzer::lookup(std::uint16_t stringId)
{
    return lookupString(stringId, routineId_, gameIn_, archiveIn_, textIndex_, profile(),
                        settings_.maps.gameToText);
}

std::string ScriptAnalyzer::voiceText(std::uint16_t stringId)
{
    // The pairings alone need no text, and the lookup reads a TEXT resource from its start
    // every time: it is most of the run on a large game.
    if (!tasks_.wav2Txt && !tasks_.txt2Wav) {
        return std::string();
    }
    return lookup(stringId);
}

void ScriptAnalyzer::readGameFile()
{
    seekReadPosition(gameIn_, 0);
    const TextBlockCounts counts = readGameFileHeader(gameIn_, profile().gameFileName).counts;
    ScriptInput input(gameIn_, profile().gameFileName);
    // The header was read past the reader's back; the seek brings the stream and the reader's own
    // offset together again.
    input.seek(static_cast<std::uint64_t>(itemTableOffset(counts)));
    const std::uint32_t itemCount = counts.itemCount;
    // A count of 0x80000000 or more is negative as a signed number and reads no items; the routine
    // list is then read straight from the item table's offset.
    if (static_cast<std::int32_t>(itemCount) > 0) {
        for (std::uint32_t item = 0; item < itemCount; ++item) {
            readItem(input);
        }
    }
    // Zero marks the game file's routines, so their heads get no TABLES note and their text uses
    // record table 0.
    tablesNumber_ = 0;
    readRoutineList(input);
}

// Needs tablesCount + 1 offsets: with 3 resources, offsets[0] is the start and offsets[1] to
// offsets[3] are the ends checked after each list. One seek is enough because every list must stop
// exactly where the next begins.
void ScriptAnalyzer::readTables()
{
    ScriptInput input(archiveIn_, profile().archiveFileName);
    input.checkGood();
    const std::vector<std::uint32_t> offsets = readTablesResourceOffsets(archiveIn_, profile());
    input.seek(offsets[0]);
    for (std::int32_t number = 1; number <= profile().tablesCount; ++number) {
        tablesNumber_ = number;
        readRoutineList(input);
        if (input.offset() != offsets[static_cast<std::size_t>(number)]) {
            throw std::runtime_error(
                formatMessage("Parse error in TABLES%.2u", static_cast<unsigned>(number)));
        }
    }
}

void ScriptAnalyzer::readRoutineList(ScriptInput& input)
{
    // A non-zero first marker is an empty list. Later markers are read by the loop condition,
    // after each routine.
    if (input.readBigEndian16() != 0) {
        return;
    }
    do {
        // Taken before the number is read, since the head's address is that of the routine number
        // itself.
        std::uint64_t headOffset = input.offset();
        routineId_ = input.readBigEndian16();
        if (listing_) {
            listing_->writeRoutineHead(headOffset, routineId_, tablesNumber_);
        }
        readLines(input);
        // A repeat marker must not reach back into the routine before, so the last voice is
        // forgotten here.
        lastVoice_ = 0;
        if (listing_) {
            listing_->writeRoutineEnd();
        }
    } while (input.readBigEndian16() == 0);
}

void ScriptAnalyzer::readLines(ScriptInput& input)
{
    while (input.readBigEndian16() == 0) {
        if (routineId_ == 0) {
            input.drop(routineZeroLineSkip);
        }
        // Blocks never span lines: the line end closes all that are open, and each line starts at
        // depth 0.
        depth_ = 0;
        while (!readInstruction(input)) {
        }
    }
}

// Handles one opcode with its operands. Text is first gathered in line_ and written after the last
// operand, so a read error halfway leaves no partial instruction in the listing.
bool ScriptAnalyzer::readInstruction(ScriptInput& input)
{
    std::uint64_t opcodeOffset = input.offset();
    std::uint8_t opcode = input.readByte();
    if (opcode == lineEndByte) {
        // Closes the innermost block first: with three open blocks the braces are written at
        // depths 2, 1 and 0.
        while (depth_ > 0) {
            --depth_;
            if (listing_) {
                listing_->writeClosingLine(depth_);
            }
        }
        if (listing_) {
            listing_->writeBreakLine(opcodeOffset);
        }
        return true;
    }

    // The instruction text is built in silent mode too: it is cheap, and it keeps one reading
    // path for both modes. Only the text lookups are left out there.
    line_.clear();
    switch (listingGroup(opcode)) {
    case ListingGroup::condition:
        line_ += "if (";
        // A missing name is tolerated here, but a missing layout makes readOperands throw. Calls
        // are stricter and throw on a missing name as well.
        line_ += opcodes_.name(opcode).value_or("");
        line_ += '(';
        readOperands(input, opcode);
        line_ += ")) {";
        break;
    case ListingGroup::ownForm:
        readOwnForm(input, opcode);
        break;
    case ListingGroup::call: {
        std::optional<std::string_view> name = opcodes_.name(opcode);
        if (!name) {
            throw std::runtime_error(formatMessage(
                "0x%.8x: Parse error in routine 0x%X",
                static_cast<unsigned>(opcodeOffset & 0xFFFFFFFFu), unsigned{routineId_}));
        }
        line_ += *name;
        line_ += '(';
        readOperands(input, opcode);
        line_ += ')';
        break;
    }
    }
    bool opens = opensBlock(opcode);
    // Checked before the line is written: 1024 blocks may be open at once, and the opcode that
    // would open the 1025th throws.
    if (opens && depth_ == maxOpenBlocks) {
        throw std::runtime_error(
            formatMessage("Parse error in routine 0x%X", unsigned{routineId_}));
    }
    if (listing_) {
        listing_->writeInstructionLine(opcodeOffset, depth_, line_);
    }
    // Raised only after writing, so the opening line keeps the outer indentation and the lines
    // inside it move in.
    if (opens) {
        ++depth_;
    }
    return false;
}

// Reads both operands before printing, because the printed order can differ from the byte order:
// opcode 36 with the bytes 5 and 9 prints "[9] = [5]".
void ScriptAnalyzer::readOwnForm(ScriptInput& input, std::uint8_t opcode)
{
    const OwnForm* form = ownFormOf(opcode);
    if (form == nullptr) {
        // The routine call: "process(Sub_" N ")".
        line_ += opcodes_.name(opcode).value_or("");
        line_ += "(Sub_";
        readOperands(input, opcode);
        line_ += ')';
        return;
    }
    Operand first = readOperand(input, form->first);
    std::optional<Operand> second;
    if (form->second != 0) {
        second = readOperand(input, form->second);
    }
    line_ += form->prefix;
    appendOperand(line_, form->destinationSecond ? *second : first);
    line_ += form->middle;
    if (second) {
        appendOperand(line_, form->destinationSecond ? first : *second);
    }
    line_ += form->suffix;
}

// Goes through the layout letter by letter, each letter deciding how many bytes are consumed.
// Without a layout the length of the instruction is unknown and nothing after it could be read,
// hence the throw.
void ScriptAnalyzer::readOperands(ScriptInput& input, std::uint8_t opcode)
{
    std::optional<std::string_view> layout = opcodes_.layout(opcode);
    if (!layout) {
        throw std::runtime_error(
            formatMessage("Parse error in routine 0x%X", unsigned{routineId_}));
    }
    bool firstOperand = true;
    for (char letter : *layout) {
        if (!firstOperand) {
            line_ += ", ";
        }
        firstOperand = false;
        // readVoiceOperand reads and prints by itself, because the printed form depends on the
        // voices before it.
        if (letter == 'S') {
            readVoiceOperand(input);
            continue;
        }
        Operand operand = readOperand(input, letter);
        if (letter == 'T') {
            readTextOperand(operand, opcode);
        } else {
            appendOperand(line_, operand);
        }
    }
}

// An operand without text leaves textId_ alone, so a following voice is still paired with the
// earlier id. Without a listing the lookup is skipped and line_ gets empty quotes that are never
// written.
void ScriptAnalyzer::readTextOperand(const Operand& operand, std::uint8_t opcode)
{
    if (operand.carriesText()) {
        textId_ = operand.stringId();
        if (tasks_.textUses) {
            textUses_.push_back(TextUse{textId_, false, opcode, routineId_, tablesNumber_});
        }
    }
    std::string text;
    if (listing_ && operand.carriesText()) {
        text = lookup(textId_);
    }
    appendTextOperand(line_, operand, text);
}

// Resolves the repeat marker sameVoiceId to the last real sample. Sample 120 followed by two
// markers gives three records for 120 with repeat counts 0, 1 and 2, printed as "00120.WAV", "-"
// and "-". While lastVoice_ is 0 there is nothing to repeat, and the marker is taken as an
// ordinary sample number.
void ScriptAnalyzer::readVoiceOperand(ScriptInput& input)
{
    std::uint16_t sample = readOperand(input, 'S').value & 0xFFFF;
    if (sample == static_cast<std::uint32_t>(profile().sameVoiceId) && lastVoice_ != 0) {
        sample = lastVoice_;
        ++repeatCount_;
    } else {
        lastVoice_ = sample;
        repeatCount_ = 0;
    }
    if (collectingVoices_) {
        voiceRecords_.push_back(VoiceRecord{sample, textId_, voiceText(textId_), repeatCount_});
    }
    appendVoiceOperand(line_, sample, repeatCount_ > 0);
}

void ScriptAnalyzer::readItem(ScriptInput& input)
{
    // The qualification is needed: inside the class the plain name finds this member, not the free
    // function that parses the item.
    quillmark::readItem(input, [this](const TextProperty& property) {
        collectItemText(property);
        collectItemVoices(property);
    });
}

void ScriptAnalyzer::collectItemText(const TextProperty& property)
{
    if (tasks_.textUses && property.hasText()) {
        // true marks an item text; opcode, routine and table have no meaning for it and stay 0.
        textUses_.push_back(TextUse{property.value0, true, 0, 0, 0});
    }
}

// A property can fill a numbered slot, make a record, or both. A later property for the same slot
// replaces the earlier id.
void ScriptAnalyzer::collectItemVoices(const TextProperty& property)
{
    if (!collectingVoices_) {
        return;
    }
    ItemVoiceEffect effect = itemVoiceEffect(profile().game, property);
    if (effect.numberedSlot >= 0) {
        numberedTextIds_[static_cast<std::size_t>(effect.numberedSlot)] = property.value0;
    }
    if (effect.makesRecord) {
        voiceRecords_.push_back(
            VoiceRecord{property.value9, property.value0, voiceText(property.value0), 0});
    }
}

// The numbered records are added first so that both lists include them; with pairings alone this
// is the only step. Both writers get the same voiceRecords_ and may reorder it, so the second list
// starts from what the first left behind.
void ScriptAnalyzer::writeVoiceLists()
{
    appendNumberedRecords(voiceRecords_, profile().game, numberedTextIds_,
                          [this](std::uint16_t stringId) { return voiceText(stringId); });
    if (tasks_.wav2Txt) {
        writeVoiceList(wav2TxtFileName, [this](std::ostream& out,
                                               std::vector<VoiceRecord>& records) {
            writeSampleOrderedList(out, records, static_cast<std::uint32_t>(profile().voiceCount),
                                   settings_.lineEnd);
        });
    }
    if (tasks_.txt2Wav) {
        writeVoiceList(txt2WavFileName,
                       [this](std::ostream& out, std::vector<VoiceRecord>& records) {
                           writeTextOrderedList(out, records, settings_.lineEnd);
                       });
    }
}

// The commit follows the last line; if writeLines throws, it is not reached.
void ScriptAnalyzer::writeVoiceList(
    const char* fileName,
    const std::function<void(std::ostream&, std::vector<VoiceRecord>&)>& writeLines)
{
    OutputFile out(settings_.outputPath(fileName), fileName);
    writeLines(out.stream(), voiceRecords_);
    out.commit();
}

} // namespace quillmark

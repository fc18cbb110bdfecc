/*
 * Runs the script analysis for its voice pairings, files the usable sample numbers under their
 * string ids, then sorts each list and removes repeats. A runtime error becomes text in the result
 * instead.
 */
#include "texttool/po/voiceSamples.h"

#include <algorithm>
#include <stdexcept>

#include "texttool/base/detailedError.h"
#include "texttool/scripts/scriptAnalyzer.h"

namespace quillmark {

VoiceSamples collectVoiceSamples(const RunSettings& settings)
{
    VoiceSamples samples;
    try {
        ScriptAnalyzer analyzer(settings, AnalysisTasks{.pairings = true});
        analyzer.run();
        const auto voiceCount = static_cast<std::uint32_t>(settings.profile->voiceCount);
        for (const VoiceRecord& record : analyzer.voiceRecords()) {
            // With a voiceCount of 100, samples 1 to 99 pass; 0 and 100 are dropped.
            if (record.voiceNumber != 0 && record.voiceNumber < voiceCount) {
                samples.byStringId[record.textId].push_back(record.voiceNumber);
            }
        }
    } catch (const std::logic_error&) {
        throw;
    } catch (const SystemFailure&) {
        throw;
    } catch (const std::runtime_error& error) {
        samples.byStringId.clear();
        samples.failure = error.what();
        return samples;
    }
    for (auto& [id, list] : samples.byStringId) {
        std::sort(list.begin(), list.end());
        // unique removes only neighbouring repeats, hence the sort before it: 7, 3, 7 becomes 3,
        // 7, 7 and then 3, 7.
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return samples;
}

} // namespace quillmark

#pragma once
// Stands in for the song: records each call in order.

#include <string>
#include <vector>

#include "intro/show/music.h"

namespace testing_support {

class FakeMusic : public show::Music {
public:
    bool loadResult = true;
    std::vector<std::string> calls;
    std::vector<std::string>* log = nullptr; // also gets each call, "music " first

    bool load() override
    {
        record("load");
        return loadResult;
    }
    void start() override { record("start"); }
    void stop() override { record("stop"); }
    void reload() override { record("reload"); }
    void free() override { record("free"); }

private:
    void record(const std::string& call)
    {
        calls.push_back(call);
        if (log != nullptr) {
            log->push_back("music " + call);
        }
    }
};

} // namespace testing_support

#pragma once
// The layout of one fuzz input for the targets that read a game directory: one byte of run
// options, then the files of the run, separated by a fixed marker.
//
//   | bytes        | content                                                        |
//   | 0            | option bits (below); an input of length 0 has all bits clear   |
//   | 1 ..         | file 0, marker, file 1, marker, file 2 ...                     |
//
// A file that the input does not reach (fewer markers than files) is not written at all, so
// a run also meets missing files. Bytes after the last expected file belong to that file.
// The seed writer builds its inputs with joinFuzzInput, the targets split them with
// splitFuzzInput; both sides include this one header.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

inline constexpr std::string_view fileMarker = "@@FILE@@";

// Option bits of byte 0.
inline constexpr std::uint8_t optionSecondGame = 0x01; // -2
inline constexpr std::uint8_t optionCrLf = 0x02;       // -w
inline constexpr std::uint8_t optionLanguageShift = 2; // bits 2..4 pick a -l value
inline constexpr std::uint8_t optionLanguageMask = 0x07;
inline constexpr std::uint8_t optionAddresses = 0x20; // -O

// The -l values the three language bits select; "DE" and "Pt" check the case folding (a code
// that matches no row is refused at start-up, before any file is read).
inline constexpr const char* fuzzLanguages[8] = {"en", "de", "es", "fr", "it", "pt", "DE", "Pt"};

struct FuzzInput {
    std::uint8_t options = 0;
    std::vector<std::optional<std::string_view>> files; // none: the file is not written
};

// Splits data into the option byte and fileCount files. The views point into data.
inline FuzzInput splitFuzzInput(const std::uint8_t* data, std::size_t size, std::size_t fileCount)
{
    FuzzInput input;
    input.files.assign(fileCount, std::nullopt);
    if (size == 0) {
        return input;
    }
    input.options = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::size_t i = 0; i < fileCount; ++i) {
        std::size_t marker = rest.find(fileMarker);
        if (marker == std::string_view::npos || i + 1 == fileCount) {
            input.files[i] = rest;
            break;
        }
        input.files[i] = rest.substr(0, marker);
        rest.remove_prefix(marker + fileMarker.size());
    }
    return input;
}

// The inverse of splitFuzzInput for files that do not contain the marker.
inline std::string joinFuzzInput(std::uint8_t options, const std::vector<std::string>& files)
{
    std::string out(1, static_cast<char>(options));
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) {
            out += fileMarker;
        }
        out += files[i];
    }
    return out;
}

} // namespace fuzzing

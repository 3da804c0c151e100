#pragma once
// The records of the search, list and library files: colour-library index entries, dye-code
// sets, matching-run results, result pairs, the hue-circle dye data and the auxiliaries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/bounded.h"
#include "platform/fixed_text.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

using platform::Bounded;

// One entry of a colour library's index: the colour of an archived job and where the job lies.
struct ColourLibraryRecord {
    static constexpr std::size_t Size = 21;
    float L = 0, a = 0, b = 0;
    int32_t JobRecord = 0;   // the job's record in its month's job file
    std::string Book;        // one letter A-L
    std::string Month;       // "YYMM"

    void encode(platform::Bytes out) const;
    static ColourLibraryRecord decode(platform::ConstBytes in);
    bool operator==(const ColourLibraryRecord&) const = default;
};

// A set of up to nine dyes: field k holds a dye name in characters 1-18 and its material
// number "00" in characters 19-20; a blank field is an empty place.
struct DyeCodeSetRecord {
    static constexpr std::size_t Size = 180;
    Bounded<platform::FixedText<20>, 1, 9> Fields;

    void encode(platform::Bytes out) const;
    static DyeCodeSetRecord decode(platform::ConstBytes in);
    bool operator==(const DyeCodeSetRecord&) const = default;
};

// A result of the matching run; record 3000 is its summary (material number in the first
// dye field, a count in the score).
struct MatchRunResultRecord {
    static constexpr std::size_t Size = 12;
    Bounded<int16_t, 1, 3> DyeRecords;
    float Score = 0;
    int16_t PeakDifference = 0;

    void encode(platform::Bytes out) const;
    static MatchRunResultRecord decode(platform::ConstBytes in);
    bool operator==(const MatchRunResultRecord&) const = default;
};

// An entry of a sorted result list: an index (0 = empty) and its value.
struct ResultPairRecord {
    static constexpr std::size_t Size = 6;
    int16_t Index = 0;
    float Value = 0;

    void encode(platform::Bytes out) const;
    static ResultPairRecord decode(platform::ConstBytes in);
    bool operator==(const ResultPairRecord&) const = default;
};

// A dye of the hue-circle dye data: its colour as depth step, chroma and hue, and the amount
// of the dye that this colour describes. The 44 bytes after the numbers are not used by this
// system; they are carried through as read, so that a record read and written back keeps them.
struct DchDyeRecord {
    static constexpr std::size_t Size = 80;
    static constexpr std::size_t UnusedSize = 44;
    std::string Code;
    float Depth = 0, Chroma = 0, Hue = 0, ReferenceAmount = 0;
    std::array<uint8_t, UnusedSize> Unused = blankUnused();
    // Which numbers were stored not finite (they read as 0): bit 0 D, 1 C, 2 H, 3 R. Never
    // written; an editor shows such a number as an empty box rather than as 0.
    uint8_t NotFinite = 0;

    static constexpr std::array<uint8_t, UnusedSize> blankUnused() {
        std::array<uint8_t, UnusedSize> blanks{};
        for (auto& b : blanks) b = ' ';
        return blanks;
    }

    void encode(platform::Bytes out) const;
    static DchDyeRecord decode(platform::ConstBytes in);
    bool operator==(const DchDyeRecord&) const = default;
};

// A three-dye set of the hue-circle dye data: its target, the amounts that reached it and
// the correction factors of the three dyes.
struct DchDyeSetRecord {
    static constexpr std::size_t Size = 96;
    Bounded<std::string, 1, 3> Codes;
    float TargetDepth = 0, TargetChroma = 0, TargetHue = 0;
    Bounded<float, 1, 3> Amounts;
    Bounded<float, 1, 3> CorrectionFactors;

    void encode(platform::Bytes out) const;
    static DchDyeSetRecord decode(platform::ConstBytes in);
    bool operator==(const DchDyeSetRecord&) const = default;
};

// A record of the auxiliaries file, kept whole: its window edits some fields and writes the
// others back as it found them. Its code (the search key) is the first 20 characters.
struct AuxiliaryChemicalRecord {
    static constexpr std::size_t Size = 168;
    std::array<uint8_t, Size> Image;

    AuxiliaryChemicalRecord();
    std::string code() const;  // trimmed; a NUL in the 20th character reads as a blank
    void setCode(std::string_view code);

    void encode(platform::Bytes out) const;
    static AuxiliaryChemicalRecord decode(platform::ConstBytes in);
    bool operator==(const AuxiliaryChemicalRecord&) const = default;
};

}  // namespace tinctor::engine

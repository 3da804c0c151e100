#pragma once
// The two records of the job archive: a job (650 bytes, one per job of a month, its number is
// its record number) and a correction round (433 bytes, linked from the job's round slots).
// Texts are UTF-8 in memory and code page 950 on file; curves are hundredths of a percent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "colour/curve.h"
#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

using platform::Bounded;

struct JobRecord {
    static constexpr std::size_t Size = 650;

    std::string ColourNumber;   // the job's key
    std::string ProductName;
    std::string VatNumber;
    std::string MachineNumber;
    std::string FabricWeight;
    colour::Curve StandardReflectance;
    colour::Curve BatchReflectance;  // all 0 when the job has no dyed sample
    Bounded<std::string, 1, 9> DyeCodes;
    Bounded<float, 1, 9> Amounts;
    int16_t Verdict = 0;          // 1-5, 0 none
    std::string Stamp;            // yyyymmddhhnn of the save
    std::string Material;
    std::string FreeText;
    Bounded<int32_t, 1, 10> RoundRecords;  // records in the month's round file; 0 = free
    int16_t WorkingMode = 0;      // 0 none, 1 adjust, 2 addition
    std::string JobState;
    Bounded<float, 1, 9> SecondAmounts;
    std::string RecipeSource;     // one character
    Bounded<int16_t, 1, 9> DyeMaterials;
    std::string DeletionMark;     // "1" deleted, blank otherwise

    void encode(platform::Bytes out) const;
    static JobRecord decode(platform::ConstBytes in);
    bool operator==(const JobRecord&) const = default;
};

struct CorrectionRoundRecord {
    static constexpr std::size_t Size = 433;

    std::string ColourNumber;
    colour::Curve BatchReflectance;
    Bounded<std::string, 1, 9> DyeCodes;
    Bounded<float, 1, 9> Amounts;     // the amounts dyed
    std::string FixedFlags;           // one character per row, "1" fixed
    std::string Stamp;                // yyyymmddhhnn, set on append
    int32_t JobRecord = 0;            // the job's record in the month's job file
    Bounded<float, 1, 9> Result;      // corrected recipe (mode 1) or additions (mode 2)
    int16_t Mode = 0;                 // 1 adjust, 2 addition
    float TotalDifference = 0;
    Bounded<int16_t, 1, 9> DyeMaterials;
    std::string DeletionMark;

    void encode(platform::Bytes out) const;
    static CorrectionRoundRecord decode(platform::ConstBytes in);
    bool operator==(const CorrectionRoundRecord&) const = default;
};

// Widths of the job record's text fields in code-page-950 bytes (a double-byte character takes
// two): what a box that shows one of them may take, so that nothing typed is cut at the save.
struct JobTextWidth {
    static constexpr std::size_t ColourNumber = 30, ProductName = 30, VatNumber = 12, MachineNumber = 12,
                                 FabricWeight = 12, Material = 30, FreeText = 30, JobState = 40, DyeCode = 20;
};

// Byte offsets of the stamps, which the appends set.
inline constexpr std::size_t JobStampOffset = 438;
inline constexpr std::size_t RoundStampOffset = 317;

}  // namespace tinctor::engine

#pragma once
// The depth scale: a geometric dilution series of 72 steps measured at one curve point, kept
// in D:\DOZI\ADMSZQ\KS\vrlKS.dat, and the two ladders built from one of its records (K/S and
// concentration of each step) in which a reflectance is looked up as a concentration and a
// depth level.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::colour {

namespace depth_at {
inline constexpr std::size_t Name = 0;          // 50 characters
inline constexpr std::size_t Measured = 50;     // 72 singles, percent
inline constexpr std::size_t Working = 338;     // 72 singles, percent
inline constexpr std::size_t Point = 626;       // int16, curve point 1..31
inline constexpr std::size_t FirstStep = 628;   // single s, concentration of step 1
inline constexpr std::size_t Ratio = 632;       // single q, from one step to the next
inline constexpr std::size_t Text10 = 636;      // 10 characters
inline constexpr std::size_t Text20 = 646;      // 20 characters
inline constexpr std::size_t End = 666;
}  // namespace depth_at

struct DepthScaleFileRecord {
    static constexpr std::size_t Size = 666;

    std::string name;
    platform::Bounded<float, 1, 72> measured;
    platform::Bounded<float, 1, 72> working;  // the depth scale is built from these
    int16_t point = 0;
    float firstStep = 0;
    float ratio = 0;
    std::string text10, text20;

    void clear() { *this = DepthScaleFileRecord{}; }
};
static_assert(depth_at::End == DepthScaleFileRecord::Size);

void encodeDepthScale(const DepthScaleFileRecord& record, platform::Bytes out);
void decodeDepthScale(platform::ConstBytes in, DepthScaleFileRecord& record);

// State of the depth-scale module: the file's record buffer and the ladders last built.
struct DepthScale {
    DepthScaleFileRecord DepthScaleRecord;  // the record buffer of the file
    platform::Bounded<float, 0, 74> DepthScaleKs;
    platform::Bounded<float, 0, 74> DepthScaleConcentrations;

    void reset() { *this = DepthScale{}; }
};
DepthScale& depthScale();

inline constexpr int32_t DepthScaleRecords = 81;  // the depth-scale box accepts 1 to 81

std::filesystem::path depthScalePath();

// op 0: n := record count; 1 (n > 0): read record n into the buffer, a record past the end
// reads blank; 2 (n > 0): write the buffer as record n; 3: delete the file. A file holding
// fewer than 50 records is first brought to 81 with blank records, keeping those it holds.
// Returns false when the file cannot be opened or a write is refused or fails.
bool DepthScaleFile(int16_t op, int32_t& n);

// Builds the ladders from record n when its working value 3 is above 0; otherwise (or when the
// file cannot be read) they keep what they held. True when they were built.
bool BuildDepthScale(int32_t n);

// Concentration (x 10) and depth level of a reflectance in percent against the ladders. A
// reflectance that is not above 0 (or not a number) writes nothing.
void DepthLevel(float reflectance, float& concentration, float& level);

}  // namespace tinctor::colour

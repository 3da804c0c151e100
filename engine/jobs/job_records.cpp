/*
 * Converts the two job archive records between their structs in memory and the fixed byte images
 * kept in the month files. A private offset table for each record serves both directions, and
 * compile-time checks chain the offsets together, so a wrong offset or width stops the build
 * instead of shifting the fields after it. On a save, the encoded images go into a record batch;
 * on reading a list page, each slice of the run read from the file is decoded into a job. No state
 * is kept between calls.
 */
#include "engine/jobs/job_records.h"

#include "colour/curve_codec.h"
#include "engine/records/record_codec.h"

namespace tinctor::engine {

using namespace codec;
using platform::getI16;
using platform::getI32;
using platform::putI16;
using platform::putI32;
using platform::putText;

namespace {

// Job record fields: offset of each, in file order; each offset is the previous plus its width.
namespace job {
constexpr std::size_t ColourNumber = 0, ProductName = 30, VatNumber = 60, MachineNumber = 72, FabricWeight = 84,
                      Standard = 96, Batch = 158, DyeCodes = 220, Amounts = 400, Verdict = 436, Stamp = 438,
                      Material = 450, FreeText = 480, Rounds = 510, WorkingMode = 550, JobState = 552,
                      SecondAmounts = 592, RecipeSource = 628, DyeMaterials = 629, DeletionMark = 647,
                      Unused = 648;
// The colour number has to stay the first 30 bytes: findJobByColourNumber tests and reads them
// straight from the raw image, without decode and without this table.
static_assert(ProductName == ColourNumber + 30 && VatNumber == ProductName + 30 && MachineNumber == VatNumber + 12 &&
              FabricWeight == MachineNumber + 12 && Standard == FabricWeight + 12);
// The curve width comes from the curve codec and must equal 158 - 96 = 62 bytes; a curve of
// another size would no longer fit the files and fails here.
static_assert(Batch == Standard + colour::CurveBytes && DyeCodes == Batch + colour::CurveBytes);
// Nine dye rows: 220 + 9 * 20 = 400, then 400 + 9 * 4 = 436. The 9 repeats the bounds of the
// arrays in the struct, so both change together.
static_assert(Amounts == DyeCodes + 9 * 20 && Verdict == Amounts + 9 * 4 && Stamp == Verdict + 2);
// Ties the public stamp offset in the header to this table, so that neither can move alone.
static_assert(Stamp == JobStampOffset);
static_assert(Material == Stamp + 12 && FreeText == Material + 30 && Rounds == FreeText + 30);
static_assert(WorkingMode == Rounds + 10 * 4 && JobState == WorkingMode + 2 && SecondAmounts == JobState + 40);
static_assert(RecipeSource == SecondAmounts + 9 * 4 && DyeMaterials == RecipeSource + 1);
static_assert(DeletionMark == DyeMaterials + 9 * 2 && Unused == DeletionMark + 1);
// Closes the chain: 648 + 2 = 650. Readers find a record by multiplying its number by Size, so a
// wrong total would misplace the records after the first.
static_assert(Unused + 2 == JobRecord::Size);
}  // namespace job

namespace round {
// JobRecord is an offset in this namespace and hides the struct of the same name.
constexpr std::size_t ColourNumber = 0, Batch = 30, DyeCodes = 92, Amounts = 272, FixedFlags = 308, Stamp = 317,
                      JobRecord = 329, Result = 333, Unused1 = 369, Mode = 393, TotalDifference = 395,
                      DyeMaterials = 399, DeletionMark = 417, Unused2 = 418;
static_assert(Batch == ColourNumber + 30 && DyeCodes == Batch + colour::CurveBytes && Amounts == DyeCodes + 9 * 20);
static_assert(FixedFlags == Amounts + 9 * 4 && Stamp == FixedFlags + 9 && Stamp == RoundStampOffset);
// The 24 unused bytes lie in the middle of the record, 369 to 392, and must keep their place or
// Mode and all that follows would move.
static_assert(JobRecord == Stamp + 12 && Result == JobRecord + 4 && Unused1 == Result + 9 * 4);
static_assert(Mode == Unused1 + 24 && TotalDifference == Mode + 2 && DyeMaterials == TotalDifference + 4);
static_assert(DeletionMark == DyeMaterials + 9 * 2 && Unused2 == DeletionMark + 1);
static_assert(Unused2 + 15 == CorrectionRoundRecord::Size);
}  // namespace round

using W = JobTextWidth;

}  // namespace

// The fields cover all 650 bytes without a gap. fileJobs reuses one image for several jobs, so a
// field left out here would carry over the bytes of the job before.
void JobRecord::encode(Bytes out) const {
    putText(out, job::ColourNumber, W::ColourNumber, ColourNumber);
    putText(out, job::ProductName, W::ProductName, ProductName);
    putText(out, job::VatNumber, W::VatNumber, VatNumber);
    putText(out, job::MachineNumber, W::MachineNumber, MachineNumber);
    putText(out, job::FabricWeight, W::FabricWeight, FabricWeight);
    colour::putCurve(out, job::Standard, StandardReflectance);
    colour::putCurve(out, job::Batch, BatchReflectance);
    putTexts(out, job::DyeCodes, W::DyeCode, DyeCodes);
    putSingles(out, job::Amounts, Amounts);
    putI16(out, job::Verdict, Verdict);
    // Written as the caller left it: encode sets no time itself. fileJobs stamps a new job before
    // it gets here.
    putText(out, job::Stamp, 12, Stamp);
    putText(out, job::Material, W::Material, Material);
    putText(out, job::FreeText, W::FreeText, FreeText);
    // saveJobWithRound puts the new round's record number in its slot before encoding, so the link
    // is part of the image that is committed with the round.
    putInt32s(out, job::Rounds, RoundRecords);
    putI16(out, job::WorkingMode, WorkingMode);
    putText(out, job::JobState, W::JobState, JobState);
    putSingles(out, job::SecondAmounts, SecondAmounts);
    putText(out, job::RecipeSource, 1, RecipeSource);
    putInt16s(out, job::DyeMaterials, DyeMaterials);
    putText(out, job::DeletionMark, 1, DeletionMark);
    putBlanks(out, job::Unused, 2);
}

// Uses the same offsets and widths as encode, so a change to a field's place or type must be made
// in both. The two unused bytes are not read, and encoding the result writes blanks there.
JobRecord JobRecord::decode(ConstBytes in) {
    JobRecord r;
    r.ColourNumber = getCleanText(in, job::ColourNumber, W::ColourNumber);
    r.ProductName = getCleanText(in, job::ProductName, W::ProductName);
    r.VatNumber = getCleanText(in, job::VatNumber, W::VatNumber);
    r.MachineNumber = getCleanText(in, job::MachineNumber, W::MachineNumber);
    r.FabricWeight = getCleanText(in, job::FabricWeight, W::FabricWeight);
    colour::getCurve(in, job::Standard, r.StandardReflectance);
    colour::getCurve(in, job::Batch, r.BatchReflectance);
    getTexts(in, job::DyeCodes, W::DyeCode, r.DyeCodes);
    getSingles(in, job::Amounts, r.Amounts);
    r.Verdict = getI16(in, job::Verdict);
    // Twelve characters, which jobListEntry cuts by position: the day is characters 7-8, bytes 444
    // and 445 of the record.
    r.Stamp = getCleanText(in, job::Stamp, 12);
    r.Material = getCleanText(in, job::Material, W::Material);
    r.FreeText = getCleanText(in, job::FreeText, W::FreeText);
    getInt32s(in, job::Rounds, r.RoundRecords);
    r.WorkingMode = getI16(in, job::WorkingMode);
    r.JobState = getCleanText(in, job::JobState, W::JobState);
    getSingles(in, job::SecondAmounts, r.SecondAmounts);
    r.RecipeSource = getCleanText(in, job::RecipeSource, 1);
    getInt16s(in, job::DyeMaterials, r.DyeMaterials);
    r.DeletionMark = getCleanText(in, job::DeletionMark, 1);
    return r;
}

void CorrectionRoundRecord::encode(Bytes out) const {
    putText(out, round::ColourNumber, W::ColourNumber, ColourNumber);
    colour::putCurve(out, round::Batch, BatchReflectance);
    putTexts(out, round::DyeCodes, W::DyeCode, DyeCodes);
    putSingles(out, round::Amounts, Amounts);
    putText(out, round::FixedFlags, 9, FixedFlags);
    putText(out, round::Stamp, 12, Stamp);
    // The link back to the job. saveJobWithRound sets it before encoding, for a new job to the
    // month's count + 1, the record that job takes in the same batch.
    putI32(out, round::JobRecord, JobRecord);
    putSingles(out, round::Result, Result);
    putBlanks(out, round::Unused1, 24);
    putI16(out, round::Mode, Mode);
    putSingle(out, round::TotalDifference, TotalDifference);
    putInt16s(out, round::DyeMaterials, DyeMaterials);
    putText(out, round::DeletionMark, 1, DeletionMark);
    putBlanks(out, round::Unused2, 15);
}

// Mirrors encode field by field; the two unused stretches, 24 and 15 bytes, have no member to go
// to and are passed over.
CorrectionRoundRecord CorrectionRoundRecord::decode(ConstBytes in) {
    CorrectionRoundRecord r;
    r.ColourNumber = getCleanText(in, round::ColourNumber, W::ColourNumber);
    colour::getCurve(in, round::Batch, r.BatchReflectance);
    getTexts(in, round::DyeCodes, W::DyeCode, r.DyeCodes);
    getSingles(in, round::Amounts, r.Amounts);
    r.FixedFlags = getCleanText(in, round::FixedFlags, 9);
    r.Stamp = getCleanText(in, round::Stamp, 12);
    r.JobRecord = getI32(in, round::JobRecord);
    getSingles(in, round::Result, r.Result);
    r.Mode = getI16(in, round::Mode);
    r.TotalDifference = getSingle(in, round::TotalDifference);
    getInt16s(in, round::DyeMaterials, r.DyeMaterials);
    r.DeletionMark = getCleanText(in, round::DeletionMark, 1);
    return r;
}

}  // namespace tinctor::engine

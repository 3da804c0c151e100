#pragma once
// The program-wide working state that every window and engine routine shares: windows fill
// the inputs before an engine call and read the results after it, and hand values to one
// another through it. One instance for the run, reached through shared().
#include <cstdint>
#include <string>

#include "colour/curve.h"
#include "platform/bounded.h"
#include "platform/fixed_text.h"

namespace tinctor::engine {

using platform::Bounded;
using colour::Curve;

struct WorkingState {
    // Location and current settings.
    std::string DataRoot;
    int16_t CurrentMaterial = 0;
    int16_t WeightSetNumber = 0;
    int16_t SubstrateRecord = 0;
    Bounded<float, 0, 32> KsWeights;
    int16_t KsMode = 0;
    float PlotScale = 0;
    int16_t DepthScaleNumber = 0;
    platform::FixedText<20> FollowUpOptions;

    // The working recipe, rows 1-9.
    Bounded<std::string, 1, 9> RecipeDyeNames;
    Bounded<float, 1, 9> RecipeConcentrations;
    Bounded<float, 1, 9> RecipeLevelConcentrations;
    Bounded<int16_t, 1, 9> RecipeDyeLevels;
    Bounded<int16_t, 1, 27> RecipeDyeSwatches;
    Bounded<float, 1, 9> RecipeUnitPrices;
    Bounded<int16_t, 1, 24> DyeMaterials;
    Bounded<int16_t, 0, 9> FixedDyeFlags;
    Bounded<float, 1, 9> DyedConcentrations;
    Bounded<int16_t, 0, 9> ChosenLevels;
    Bounded<std::string, 0, 10> DyeSetNames;
    int16_t AdditionMode = 0;
    int16_t NewJobState = 0;

    // Curves and K/S arrays.
    Curve StandardReflectance, BatchReflectance, SubstrateReflectance, SubstrateKs;
    Curve StandardKs, BatchKs, NormalizedStandardKs, NormalizedCompareKs;
    Curve MixtureKs, BestMixtureKs;
    Curve WorkStandardKs, WorkBatchKs, WorkStandardKsNorm, WorkBatchKsScaled;
    Bounded<float, 0, 341> UnitKsMatrix;

    // Dye selection and candidate lists.
    Bounded<int16_t, 0, 24> SelectionDyeRecords;
    Bounded<std::string, 1, 24> SelectionDyeNames;
    Bounded<int16_t, 0, 150> CandidateDyeList;
    Bounded<int16_t, 0, 150> CandidateDyeHues;
    Bounded<int16_t, 0, 421> UsedDyeIndex;
    Bounded<std::string, 1, 3> MatchDyeCodes;
    std::string TriadCodes;
    platform::FixedText<9> RowFlags;
    Bounded<int16_t, 1, 12> TriadRows;
    Bounded<std::string, 1, 9> EditorRecipeDyeNames;
    Bounded<int16_t, 1, 9> EditorRecipeFlags;

    // Hand-off values between windows.
    std::string PhrasePickerText;
    int16_t PhraseListNumber = 0;
    int32_t MeasurementPick = 0;
    int16_t QtxPickTarget = 0;
    int16_t SearchReturnFlag = 0;
    int16_t SearchOpenedByMain = 0;
    int16_t PickedCombinationCount = 0;
    platform::FixedText<100> ListRequest;
    int16_t ListProfileIndex = 0;
    int16_t ListOption = 0;
    int16_t DescriptionMode = 0;
    int16_t LabWindowSize = 0;
    // The recipe as handed to the colour description workbench: its display modes return to it.
    Bounded<float, 1, 9> BaseRecipeAmounts;
    int16_t QcCaller = 0;
    int16_t ConversionMode = 0;
    Bounded<std::string, 1, 9> TransferDyeCodes;
    Bounded<float, 1, 9> TransferRecipe;
    Bounded<float, 1, 9> TransferCorrectedRecipe;
    Bounded<int16_t, 0, 6> CurveShape;
    Bounded<int16_t, 0, 4> SharedFlags;
    int16_t DyeTableState = 0;
    // Raised at every load and every END of the dye table TO25B: a window that opened it
    // takes the table's pick only while the number is the one its opening left, so that no
    // pick of another opening (or of none, after an END) reaches it later.
    int32_t DyeTableOpening = 0;
    int16_t RecordTableState = 0;  // 1 reflectance record table open, 0 after its END, 2 handed back
    std::string LibraryProductName;
    std::string LibraryMaterialName;
    int16_t LibraryPicked = 0;
    int32_t LibraryPickEntry = 0;
    int16_t LibraryPickList = 0;
    platform::FixedText<1> ArchiveBook;
    platform::FixedText<1> ArchiveBookSaved;
    int16_t SelectedIlluminant = 0;
    float FastSearch = 0;
    int16_t CombinationLimitIndex = 0;
    int16_t MinDyesPerCombination = 0;
    int16_t MaxDyesPerCombination = 0;
    float CombinationLimit = 0;                  // shape-difference limit of the automatic search
    Bounded<std::string, 0, 23> SearchDyeNames;  // best dyes of the matching run, in result order
    Bounded<int16_t, 0, 1> SearchDyeRequest;     // 0: their material; 1: names asked for
    int16_t MatchRunFromSearch = 0;              // 1: the matching run was opened by the automatic search
    // Element 0: the matching run's results with peak difference 0; 1..1000: their records.
    Bounded<int16_t, 0, 1000> PeakMatchedList;

    // The record buffers of the text-record files. SettingsBuffer is shared by the settings
    // store, the K/S factor sets, the K/S options and the combination list: a call of any of
    // them overwrites what another left, so a setting is changed by read, replace, write.
    platform::FixedText<20> SettingsBuffer;
    platform::FixedText<40> TextListBuffer;

    // Everything back to its start value (0, empty text or blanks).
    void reset() { *this = WorkingState{}; }
};

WorkingState& shared();

}  // namespace tinctor::engine

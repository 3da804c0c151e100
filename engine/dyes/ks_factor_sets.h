#pragma once
// The numbered per-wavelength K/S factor sets on file: set n (1-24) holds the factor of point
// i (400 + 10 (i - 1) nm) in characters 1-4 of record i, written "0.00"; record 1 of set 999
// names the active set in characters 1-2, written "00". LoadKsWeights (ks_model.h) reads them
// into KsWeights; the factor set editor writes them through these routines.
#include <cstdint>
#include <string>

#include "platform/bounded.h"

namespace tinctor::engine {

inline constexpr int16_t KsFactorSets = 24;
inline constexpr int16_t ActiveKsSetFile = 999;

// A factor as every reader and box takes it: not above 0 (or not a number) gives 1, above 3
// gives 3, below 0.01 gives 0.01.
float limitKsFactor(double value);
// The limited factor as stored and shown, "0.00".
std::string ksFactorText(double value);
inline bool isKsSetNumber(double n) { return n >= 1 && n <= KsFactorSets; }

using KsFactorValues = platform::Bounded<float, 1, 31>;

// Reads the 31 factors of set `set`, each limited; a record or file that is missing gives 1.
// False when the file cannot be opened. The file is opened once.
bool ReadKsFactorSet(int16_t set, KsFactorValues& factors);
using KsFactorPoints = platform::Bounded<bool, 1, 31>;
// Writes the 31 factors (limited) into set `set`, each record "0.00" and 16 blanks; with
// `changed`, only the points it marks and those whose record is not on file yet, so that a
// record nobody changed keeps its bytes. With `markActive`, record 1 of set 999 names the set
// too. Every record lands, or none does (engine/records/record_batch.h): false when the change
// failed, and the files are then as they were.
bool SaveKsFactorSet(const KsFactorValues& factors, int16_t set, const KsFactorPoints* changed = nullptr,
                     bool markActive = false);
// Replaces characters 1-4 of the 31 records of set `set` with the limited factors and keeps the
// rest of each record, all records or none. False when the file could not be read or the change
// failed.
bool CopyKsFactorsInto(const KsFactorValues& factors, int16_t set);
// Record 1 of set 999: the active set "00" and 18 blanks.
bool WriteActiveKsSet(int16_t set);
// The set that record 1 of set 999 names; 0 when it names none of 1-24 or cannot be read.
int16_t storedActiveKsSet();

}  // namespace tinctor::engine

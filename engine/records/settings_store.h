#pragma once
// The settings store and the two K/S files of 20-character records, all through the shared
// SettingsBuffer of the working state.
//   SettingsFile  <DataRoot>\zqKS\ZQQC<nn>.DAT
//   KsFactorFile  D:\DOZI\ADMSZQ\KS\KSFKS<nn>.DAT
//   Ks20File      D:\DOZI\ADMSZQ\KS\KS20.DAT
// Modes: 0 count into `record`, 1 read into SettingsBuffer, 2 write SettingsBuffer,
// 3 delete the file. Each returns false when the file system failed or a write was refused.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/record_batch.h"
#include "platform/fixed_text.h"
#include "platform/record_file.h"

namespace tinctor::engine {

bool SettingsFile(int16_t mode, int32_t& record, int16_t file);
bool KsFactorFile(int16_t mode, int32_t& record, int16_t set);
bool Ks20File(int16_t mode, int32_t& record);

// The factor-set file of `set` opened once for a run of records, as KsFactorFile finds it
// (pre-sized when it holds no record); nullptr when it cannot be opened. Writes go up to
// KsFactorMaxRecord.
inline constexpr int32_t KsFactorMaxRecord = 9999;
std::unique_ptr<platform::RecordFile> openKsFactorFile(int16_t set);

// Records first, first + 1, ... of settings file `file`, as SettingsFile's writes one by one
// would leave them, landing together or not at all (engine/records/record_batch.h): the records
// of one action (a pick set, a search target). False when the change failed or was refused: the
// file is then as it was.
bool writeSettingsRecords(int16_t file, int32_t first, const std::vector<platform::FixedText<20>>& records);
// The same records put into `batch` (with the folder of the settings files declared to it),
// for a change that writes them beside records of other files.
void putSettingsRecords(RecordBatch& batch, int16_t file, int32_t first, const std::vector<platform::FixedText<20>>& records);

// Blank records a settings file receives when it holds none.
int32_t settingsPresizeRecords(int16_t file);

std::filesystem::path settingsFilePath(int16_t file);
std::filesystem::path ksFactorFilePath(int16_t set);
std::filesystem::path ks20FilePath();

// The folder of the program-wide files, D:\DOZI\ADMSZQ\KS.
inline constexpr const char* KsFolder = "D:\\DOZI\\ADMSZQ\\KS";

}  // namespace tinctor::engine

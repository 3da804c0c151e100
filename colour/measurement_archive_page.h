#pragma once
// Reading many measurements of the archive in a row (a page of the stored-measurement
// picker) with the archive files kept open between reads, instead of opening the index and
// an archive file for every measurement, and read in runs of records rather than one read
// per measurement. It gives exactly what MeasurementArchiveFile op 2
// gives, for the archive as it was when the reader was made.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "colour/measurement_record.h"
#include "platform/record_file.h"

namespace tinctor::colour {

class MeasurementArchivePage {
public:
    explicit MeasurementArchivePage(std::string_view dataRoot);

    // The newest measurement number (0 when the archive holds none).
    int32_t newest() const { return newest_; }

    // Measurement n; false, with `out` blank, for a placeholder record, a number outside
    // 1..newest() or a record missing from its file.
    bool read(int32_t n, MeasurementRecord& out);

private:
    static constexpr int32_t RunRecords = 512;
    bool findInRun(int32_t n);  // measurement n into the run; false when it cannot be read
    bool inRun(int32_t record) const;
    void readRunAround(int32_t record);

    std::string dataRoot_;
    int32_t newest_ = 0;
    int32_t openFile_ = 0;  // the archive file that file_ holds open, 0 none
    std::unique_ptr<platform::RecordFile> file_;
    std::vector<uint8_t> run_;  // records runFirst_ .. runFirst_ + runWhole_ - 1 of file_, whole
    int32_t runFirst_ = 1;
    int32_t runWhole_ = 0;
};

}  // namespace tinctor::colour

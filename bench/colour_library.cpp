// The colour library over an archive of about 60 000 jobs (four years, twelve books, 104 jobs a
// month file): the index build of 10 000 and of 32 767 entries, the search of 32 767 entries at
// limit 10 (the result list fills early), at limit 0.3 (the whole index is scanned) and the
// listing by material. Each beside its floor (the same disk reads of the files, the same
// colour conversions to L*, a*, b*, lean differences against the wanted colour's weights
// formed once, text comparisons and record writes) and beside the call-by-call path (one open
// and close per record, as the access routines do; no pair).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/curve_codec.h"
#include "engine/library/colour_library.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/record_codec.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/rounding.h"
#include "bench/floor_io.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/support/temp_root.h"

namespace {

using namespace tinctor;

constexpr int Year = 2024;
constexpr int JobsPerFile = 104;  // 4 years x 12 months x 12 books x 104 = 59 904 jobs

std::string monthId(int year, int month) {
    return std::to_string(year % 100 + 100).substr(1) + std::to_string(month + 100).substr(1);
}

engine::JobRecord jobFor(int k) {
    engine::JobRecord j;
    j.ColourNumber = "CN" + std::to_string(100000 + k);
    j.ProductName = "Product " + std::to_string(k % 40);
    j.Material = k % 3 == 0 ? "Wool" : "Cotton";
    j.FreeText = "x";
    for (int p = 1; p <= 31; ++p) {
        j.StandardReflectance[p] = 15.0f + static_cast<float>((p * 7 + k) % 60);
        j.BatchReflectance[p] = j.StandardReflectance[p] * 0.97f + 0.5f;
    }
    return j;
}

struct Setup {
    tinctor::testing::TempRoot root;
    std::vector<std::vector<uint8_t>> files;  // the month files in walk order, as on disk
    Setup() {
        tinctor::testing::writeSyntheticTable(16);
        auto& c = colour::colorimetry();
        c.CurrentObserver = 10;
        c.CurrentIlluminant = 6;
        colour::loadWeightingTables();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\yun");
        int k = 0;
        for (int year = Year; year > Year - 4; --year)
            for (int month = 12; month >= 1; --month)
                for (int book = 1; book <= 12; ++book) {
                    std::vector<uint8_t> file(static_cast<std::size_t>(JobsPerFile) * engine::JobRecord::Size);
                    for (int r = 1; r <= JobsPerFile; ++r)
                        jobFor(++k).encode(platform::Bytes(
                            file.data() + static_cast<std::size_t>(r - 1) * engine::JobRecord::Size,
                            engine::JobRecord::Size));
                    tinctor::testing::writeBytes(
                        engine::jobFilePath(std::string(1, static_cast<char>('A' + book - 1)), monthId(year, month)),
                        file);
                    files.push_back(std::move(file));
                }
        int16_t stop = 0;
        engine::buildColourLibrary(2, engine::LibraryMostEntries, Year, {}, stop);
        // An archive's month files are old: past the time within which a second change could
        // keep a file's identity, so the path keeps them open between its looks.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Arg 0: by difference at limit 10; 1: listing; 2: by difference at a limit that scans the
// whole index.
engine::LibrarySearchRequest request(int64_t which) {
    const bool listing = which == 1;
    engine::LibrarySearchRequest r;
    r.library = 2;
    colour::ColourCoordinates lab;
    colour::ReflectanceToLab(jobFor(777).BatchReflectance, lab);
    r.L = lab.L;
    r.a = lab.a;
    r.b = lab.b;
    r.limit = which == 2 ? 0.3f : 10.0f;
    r.byDifference = !listing;
    if (listing) r.filters = {"", "", "Wool", ""};
    return r;
}

// ---- Build.

void BM_Build(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::buildColourLibrary(1, static_cast<int32_t>(state.range(0)), Year, {}, stop));
}

void BM_BuildByCalls(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::buildColourLibraryByCalls(1, static_cast<int32_t>(state.range(0)), Year, {}, stop));
}

// The floor: as each month begins, each book's month file looked at (its count: the walk must
// know whether the month holds any job before it walks the first book); each month file
// opened by its name in the archive folder (held open for the run), its length looked at,
// read in one go by plain calls into a kept buffer and closed; the standard curves decoded,
// their L*, a*, b*, the entries encoded straight into the journal image; after every 11
// entries, before the next record of the file is taken, the file looked at again by its name
// (what the path must do after every report, which lets events through: a job saved then is
// seen). Then the index replaced as one change as the path must (so that a kill leaves the old
// index or the new one): the journal's check sum, the journal written and put on the disk with
// its folder, the old index read (what a failing write is undone from), the index cut and
// written and put on the disk, the journal removed.
void BM_BuildFloor(benchmark::State& state) {
    setup();
    const int32_t limit = static_cast<int32_t>(state.range(0));
    std::vector<std::string> names;  // 12 books a month, the months newest first
    for (int year = Year; year > Year - 4; --year)
        for (int month = 12; month >= 1; --month)
            for (int book = 1; book <= 12; ++book)
                names.push_back(engine::jobFilePath(std::string(1, static_cast<char>('A' + book - 1)), monthId(year, month))
                                    .filename()
                                    .string());
    const int archive = ::open(engine::jobArchiveFolder().c_str(), O_PATH | O_DIRECTORY);
    const auto folder = engine::colourLibraryPath(1).parent_path();
    const auto indexPath = folder / "floor.idx", journalPath = folder / "floor.jnl";
    bench::writeWhole(indexPath, std::vector<uint8_t>(static_cast<std::size_t>(limit) * engine::ColourLibraryRecord::Size));
    // The journal: a head (mark, entry count, the cut and the run's name, offset and length),
    // the index's bytes, the check sum and the closing mark.
    constexpr std::size_t Head = 4 + 4 + (1 + 2 + 9 + 8) + (1 + 2 + 9 + 8 + 4), Tail = 8 + 4;
    const std::size_t indexBytes = static_cast<std::size_t>(limit) * engine::ColourLibraryRecord::Size;
    std::vector<uint8_t> journal(Head + indexBytes + Tail, 'J'), old;
    uint8_t* const index = journal.data() + Head;
    std::vector<uint8_t> file;
    struct stat st {};
    for (auto _ : state) {
        int32_t i = 0;
        for (std::size_t month = 0; month < names.size() && i < limit; month += 12) {
            for (std::size_t book = month; book < month + 12; ++book) ::fstatat(archive, names[book].c_str(), &st, 0);
            for (std::size_t book = month; book < month + 12 && i < limit; ++book) {
                const int fd = ::openat(archive, names[book].c_str(), O_RDONLY);
                ::fstat(fd, &st);
                if (file.size() != static_cast<std::size_t>(st.st_size)) file.resize(static_cast<std::size_t>(st.st_size));
                bench::readAt(fd, file.data(), file.size(), 0);
                ::close(fd);
                const int records = static_cast<int>(file.size() / engine::JobRecord::Size);
                int sinceLook = 0;
                bool look = false;
                for (int r = records; r >= 1 && i < limit; --r) {
                    if (look) ::fstatat(archive, names[book].c_str(), &st, 0), look = false;
                    platform::ConstBytes record(file.data() + static_cast<std::size_t>(r - 1) * engine::JobRecord::Size,
                                                engine::JobRecord::Size);
                    colour::Curve curve;
                    colour::getCurve(record, 96, curve);
                    float L, a, b;
                    if (!colour::ReflectanceToLabOnly(curve, L, a, b)) continue;
                    engine::ColourLibraryRecord{L, a, b, r, "A", "2403"}.encode(platform::Bytes(
                        index + static_cast<std::size_t>(i) * engine::ColourLibraryRecord::Size,
                        engine::ColourLibraryRecord::Size));
                    ++i;
                    if (++sinceLook == 11) sinceLook = 0, look = true;
                }
            }
        }
        uint64_t sum = 1469598103934665603ull;
        for (std::size_t k = 0; k < Head + indexBytes; ++k) sum = (sum ^ journal[k]) * 1099511628211ull;
        std::memcpy(journal.data() + Head + indexBytes, &sum, sizeof sum);
        int fd = ::open(journalPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, journal.data(), journal.size()));
        ::fdatasync(fd);
        ::close(fd);
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(fd);
        ::close(fd);
        fd = ::open(indexPath.c_str(), O_RDWR);
        ::fstat(fd, &st);
        old.resize(static_cast<std::size_t>(st.st_size));
        bench::readAt(fd, old.data(), old.size(), 0);
        benchmark::DoNotOptimize(::ftruncate(fd, 0));
        benchmark::DoNotOptimize(::pwrite(fd, index, indexBytes, 0));
        ::fdatasync(fd);
        ::close(fd);
        ::unlink(journalPath.c_str());
    }
    ::close(archive);
}

// ---- Search and listing.

void BM_Search(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    const auto r = request(state.range(0));
    for (auto _ : state) state.counters["hits"] = engine::searchColourLibrary(r, {}, stop).hits;
}

void BM_SearchByCalls(benchmark::State& state) {
    setup();
    int16_t stop = 0;
    const auto r = request(state.range(0));
    for (auto _ : state) state.counters["hits"] = engine::searchColourLibraryByCalls(r, {}, stop).hits;
}

// The floor: the index read from disk in one go by plain calls, each entry's L*, a*, b* and
// its difference against the wanted colour's weights formed once; for each entry within the
// limit (each entry, when listing) its job record read from its month file in the path's runs
// of 16 records, its mark and filter text looked at; the slots filled in memory and the list
// written to disk in one go. Each month file is opened by its name in the archive folder (held
// open for the run) at its first such read, as the path keeps them open, and its length and
// times looked at then (what the path compares later); after every 512 entries (where the
// path lets events through) each file is looked at again by its name before its next job is
// taken, as the path must, so that a job saved meanwhile is seen.
void BM_SearchFloor(benchmark::State& state) {
    setup();
    const bool listing = state.range(0) == 1;
    const auto r = request(state.range(0));
    float wantedC, wantedH;
    colour::ChromaHue(r.a, r.b, wantedC, wantedH);
    const colour::CmcStandard wanted = colour::cmcStandard(r.L, r.a, r.b, wantedC, wantedH);
    const auto indexPath = engine::colourLibraryPath(2);
    const auto listPath = indexPath.parent_path() / "floor.lst";
    std::vector<uint8_t> indexBytes;
    bench::readWhole(indexPath, indexBytes);
    const std::size_t entryCount = indexBytes.size() / engine::ColourLibraryRecord::Size;
    // Where each entry's job lies (the walk order makes entry e the e-th job walked): its
    // month file and record, known in advance as the paths are.
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> jobOf;
    for (int year = Year; year > Year - 4 && jobOf.size() < entryCount; --year)
        for (int month = 12; month >= 1; --month)
            for (int book = 1; book <= 12; ++book) {
                names.push_back(engine::jobFilePath(std::string(1, static_cast<char>('A' + book - 1)), monthId(year, month))
                                    .filename()
                                    .string());
                for (int rec = JobsPerFile; rec >= 1 && jobOf.size() < entryCount; --rec)
                    jobOf.emplace_back(static_cast<int>(names.size() - 1), rec);
            }
    const int archive = ::open(engine::jobArchiveFolder().c_str(), O_PATH | O_DIRECTORY);
    std::vector<int> open(names.size(), -1);
    std::vector<int64_t> looked(names.size(), 0);
    std::vector<uint8_t> list(static_cast<std::size_t>(engine::LibraryLastSlot + 1) * 6);
    // The material filter as the field holds it: the text, then blanks to the field's width.
    std::array<uint8_t, 30> material;
    material.fill(' ');
    std::memcpy(material.data(), "Wool", 4);
    constexpr int RunLength = 16;
    std::vector<uint8_t> run(static_cast<std::size_t>(RunLength) * engine::JobRecord::Size);
    struct stat st {};
    for (auto _ : state) {
        int runFile = -1, runFirst = 0;
        int64_t pumps = 0;
        std::fill(list.begin(), list.end(), uint8_t{0});
        bench::readWhole(indexPath, indexBytes);
        int32_t hits = 0;
        for (std::size_t e = 0; e < entryCount; ++e) {
            if ((e + 1) % engine::LibrarySearchPumpEvery == 0) ++pumps;
            const platform::ConstBytes entry(indexBytes.data() + e * engine::ColourLibraryRecord::Size,
                                             engine::ColourLibraryRecord::Size);
            float d = -9.0f;
            if (!listing) {
                d = colour::DeltaECmc(wanted, engine::codec::getSingle(entry, 0), engine::codec::getSingle(entry, 4),
                                      engine::codec::getSingle(entry, 8));
                if (!(d <= r.limit)) continue;
            }
            const auto [file, rec] = jobOf[e];
            const auto f = static_cast<std::size_t>(file);
            int& fd = open[f];
            if (fd < 0) {
                fd = ::openat(archive, names[f].c_str(), O_RDONLY);
                ::fstat(fd, &st);
                looked[f] = pumps;
            } else if (looked[f] != pumps) {
                ::fstatat(archive, names[f].c_str(), &st, 0);
                looked[f] = pumps;
            }
            // The job records read as the path reads them: a run of up to 16 records ending
            // at the one needed (a walk goes downwards), kept until a record outside it is needed.
            if (file != runFile || rec < runFirst || rec >= runFirst + RunLength) {
                runFirst = std::max(1, rec - RunLength + 1);
                runFile = file;
                if (!bench::readAt(fd, run.data(), static_cast<std::size_t>(rec - runFirst + 1) * engine::JobRecord::Size,
                                   static_cast<std::size_t>(runFirst - 1) * engine::JobRecord::Size))
                    continue;
            }
            const platform::ConstBytes job(run.data() + static_cast<std::size_t>(rec - runFirst) * engine::JobRecord::Size,
                                           engine::JobRecord::Size);
            if (job[647] == '1') continue;
            if (listing && std::memcmp(job.data() + 450, material.data(), material.size()) != 0) continue;
            int32_t slot = listing ? hits + 1 : static_cast<int32_t>(platform::roundHalfEven(d * 1000.0));
            slot = std::max(1, std::min(slot, engine::LibraryLastSlot));
            while (slot <= engine::LibraryLastSlot && platform::getI16(list, static_cast<std::size_t>(slot - 1) * 6) > 0)
                ++slot;
            if (slot > engine::LibraryLastSlot) break;  // the list is full
            engine::ResultPairRecord{static_cast<int16_t>(e + 1), d}.encode(
                platform::Bytes(list.data() + static_cast<std::size_t>(slot - 1) * 6, 6));
            ++hits;
        }
        for (int& fd : open)
            if (fd >= 0) ::close(fd), fd = -1;
        // Packed: the used slots in order become records 1..k, the count in the last record.
        std::size_t k = 0;
        for (std::size_t at = 0; at < static_cast<std::size_t>(engine::LibraryLastSlot) * 6; at += 6)
            if (platform::getI16(list, at) > 0) {
                if (at != k) std::copy_n(list.begin() + static_cast<std::ptrdiff_t>(at), 6,
                                         list.begin() + static_cast<std::ptrdiff_t>(k));
                k += 6;
            }
        engine::ResultPairRecord{static_cast<int16_t>(k / 6), 0.0f}.encode(
            platform::Bytes(list.data() + static_cast<std::size_t>(engine::LibraryLastSlot) * 6, 6));
        bench::writeWhole(listPath, list);
        state.counters["hits"] = hits;
    }
    ::close(archive);
}

}  // namespace

BENCHMARK(BM_Build)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFloor)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildByCalls)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFloor)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByCalls)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

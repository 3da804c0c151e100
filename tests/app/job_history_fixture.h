#pragma once
// A job's filed history read back from the archive's bytes: the README's first match filed as
// BR-001 with one or more rounds (each further round the trial dyeing measured again over the
// job reloaded from its row), the month's job and round records read as the disk holds them,
// and a comparison of two readings against what the colourist changed in between.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "mainwindow/main_window.h"
#include "tests/app/hand_over_uses.h"

// Apart from the other sweeps' names (a unity batch may hold several of them).
namespace tinctor::app::readme::job_history {

using Bytes = std::vector<uint8_t>;

// The month's records as the disk holds them.
struct ArchiveBytes {
    std::vector<Bytes> jobs, rounds;
};

// The job record's fields (offset, width), as the archive lays them out.
struct JobField {
    const char* name;
    std::size_t at, width;
};
inline const std::vector<JobField>& jobFields() {
    static const std::vector<JobField> fields = {
        {"colour number", 0, 30}, {"product", 30, 30},     {"vat", 60, 12},         {"machine", 72, 12},
        {"fabric weight", 84, 12}, {"standard", 96, 62},   {"dyed curve", 158, 62}, {"codes", 220, 180},
        {"amounts", 400, 36},     {"verdict", 436, 2},     {"stamp", 438, 12},      {"material text", 450, 30},
        {"free text", 480, 30},   {"round slots", 510, 40}, {"mode", 550, 2},        {"job state", 552, 40},
        {"second amounts", 592, 36}, {"recipe source", 628, 1}, {"materials", 629, 18}, {"mark", 647, 3},
    };
    return fields;
}
inline constexpr std::size_t JobSize = 650, RoundSize = 433, RoundCurveAt = 30, RoundJobAt = 329;

inline int32_t le32At(const Bytes& b, std::size_t at) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
inline float floatAt(const Bytes& b, std::size_t at) {
    float v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
inline std::string textAt(const Bytes& b, std::size_t at, std::size_t width) {
    std::string s(reinterpret_cast<const char*>(b.data() + at), width);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}
inline Bytes fieldOf(const Bytes& job, const std::string& name) {
    for (const JobField& f : jobFields())
        if (name == f.name) return Bytes(job.begin() + static_cast<long>(f.at), job.begin() + static_cast<long>(f.at + f.width));
    return {};
}
// Each dyed dye of a job record (code -> second amount), as the "Last" column holds them.
inline std::vector<std::pair<std::string, float>> dyedAmounts(const Bytes& job) {
    std::vector<std::pair<std::string, float>> out;
    for (std::size_t d = 0; d < 9; ++d) {
        const float amount = floatAt(job, 592 + 4 * d);
        if (amount != 0) out.emplace_back(textAt(job, 220 + 20 * d, 20), amount);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What a route may change of job 1 beyond its stamp: the fields named, a round added to it, new
// jobs appended (with rounds of their own).
struct HistoryChange {
    std::set<std::string> fields;
    bool roundAdded = false;
    int newJobs = 0, newRoundsElsewhere = 0;
    // A recipe handed over without a dyeing: the recipe to dye next (its dyes, amounts, their
    // materials and where it came from) may change, the amounts dyed keep their dyes.
    bool recipeHandedOver = false;
};

// "" when `after` is `before` plus what `change` allows to job `record`, otherwise what broke:
// a round rewritten or unlinked, a dyed amount or curve lost, the standard changed, another job
// rewritten, a field changed that the colourist did not change.
inline std::string historyKept(const ArchiveBytes& before, const ArchiveBytes& after, const HistoryChange& change,
                               std::size_t record = 1) {
    std::ostringstream broke;
    const std::size_t addedRounds = (change.roundAdded ? 1 : 0) + static_cast<std::size_t>(change.newRoundsElsewhere);
    if (after.rounds.size() != before.rounds.size() + addedRounds)
        broke << "rounds on file " << before.rounds.size() << " -> " << after.rounds.size() << "; ";
    for (std::size_t r = 0; r < before.rounds.size() && r < after.rounds.size(); ++r)
        if (before.rounds[r] != after.rounds[r]) broke << "round record " << r + 1 << " rewritten; ";
    if (after.jobs.size() != before.jobs.size() + static_cast<std::size_t>(change.newJobs))
        broke << "jobs on file " << before.jobs.size() << " -> " << after.jobs.size() << "; ";
    for (std::size_t j = 0; j < before.jobs.size() && j < after.jobs.size(); ++j)
        if (j + 1 != record && before.jobs[j] != after.jobs[j]) broke << "job " << j + 1 << " rewritten; ";
    if (record > before.jobs.size() || record > after.jobs.size()) return broke.str() + "job missing";
    const Bytes& was = before.jobs[record - 1];
    const Bytes& now = after.jobs[record - 1];
    // The rounds stay linked: every filed slot as it was; a round added takes the first free slot
    // and names this job.
    int added = 0;
    for (std::size_t k = 0; k < 10; ++k) {
        const int32_t s0 = le32At(was, 510 + 4 * k), s1 = le32At(now, 510 + 4 * k);
        if (s0 != 0 && s1 != s0) broke << "round slot " << k + 1 << " " << s0 << " -> " << s1 << " (unlinked); ";
        if (s0 == 0 && s1 != 0) {
            ++added;
            if (s1 < 1 || static_cast<std::size_t>(s1) > after.rounds.size() ||
                le32At(after.rounds[static_cast<std::size_t>(s1) - 1], RoundJobAt) != static_cast<int32_t>(record))
                broke << "slot " << k + 1 << " links round " << s1 << ", not one of this job; ";
        }
    }
    if (added != (change.roundAdded ? 1 : 0)) broke << added << " rounds linked anew; ";
    if (fieldOf(now, "standard") != fieldOf(was, "standard")) broke << "standard changed; ";
    if (!change.roundAdded) {
        if (fieldOf(now, "dyed curve") != fieldOf(was, "dyed curve")) broke << "dyed curve lost; ";
        if (dyedAmounts(now) != dyedAmounts(was)) broke << "last dyed amounts lost; ";
    }
    // A round added brings the dyeing that made it: its curve is the job's dyed curve.
    if (change.roundAdded && !after.rounds.empty()) {
        const Bytes& round = after.rounds.back();
        if (!std::equal(round.begin() + RoundCurveAt, round.begin() + RoundCurveAt + 62, now.begin() + 158))
            broke << "the job's dyed curve is not its new round's; ";
    }
    static const std::set<std::string> history = {"standard", "dyed curve", "round slots", "second amounts", "stamp",
                                                  "materials"};
    // A row's material goes with its dye: rows without a code hold none to keep.
    if (!change.roundAdded && !change.recipeHandedOver)
        for (std::size_t d = 0; d < 9; ++d)
            if (!textAt(now, 220 + 20 * d, 20).empty() &&
                (textAt(now, 220 + 20 * d, 20) != textAt(was, 220 + 20 * d, 20) ||
                 std::memcmp(now.data() + 629 + 2 * d, was.data() + 629 + 2 * d, 2) != 0))
                broke << "row " << d + 1 << "'s dye or material changed; ";
    static const std::set<std::string> ofADyeing = {"amounts", "codes", "materials", "verdict", "mode", "recipe source"};
    static const std::set<std::string> ofARecipe = {"amounts", "codes", "materials", "recipe source"};
    for (const JobField& f : jobFields()) {
        if (history.count(f.name) || change.fields.count(f.name)) continue;
        if (change.roundAdded && ofADyeing.count(f.name)) continue;
        if (change.recipeHandedOver && ofARecipe.count(f.name)) continue;
        if (!std::equal(was.begin() + static_cast<long>(f.at), was.begin() + static_cast<long>(f.at + f.width),
                        now.begin() + static_cast<long>(f.at)))
            broke << f.name << " changed; ";
    }
    if (change.recipeHandedOver && fieldOf(now, "codes") == fieldOf(was, "codes") &&
        fieldOf(now, "amounts") == fieldOf(was, "amounts"))
        broke << "the recipe handed over not filed; ";
    for (const std::string& name : change.fields)
        if (name != "mode" && name != "verdict" && fieldOf(now, name) == fieldOf(was, name))
            broke << name << " not written; ";
    return broke.str();
}

class JobHistory : public HandOverUses {
protected:
    static std::vector<Bytes> records(const fs::path& file, std::size_t size) {
        std::vector<Bytes> out;
        std::ifstream in(file, std::ios::binary);
        Bytes record(size);
        while (in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(size))) out.push_back(record);
        return out;
    }
    fs::path jobFile() const { return engine::jobFilePath(engine::archiveBook(), main->SaveMonthId); }
    fs::path roundFile() const { return engine::roundFilePath(engine::archiveBook(), main->SaveMonthId); }
    ArchiveBytes archive() const { return {records(jobFile(), JobSize), records(roundFile(), RoundSize)}; }

    QWidget* middleSave() { return captioned(main, "SAVE", Where::Left); }
    // The job's row in the job list, clicked: the job comes back waiting for its next dyeing.
    void reload(const char* colourNumber = "BR-001") {
        press(jobRow(colourNumber));
        QApplication::processEvents();
    }
    // The first match filed as BR-001 with `rounds` rounds.
    void fileWithRounds(int rounds) {
        // "A first match" (in English, switched to once).
        if (!shows(main, "State")) ASSERT_NO_FATAL_FAILURE(toEnglish());
        ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
        type(boxUnder("Colour no."), "BR-001");
        press(captioned(main, "Adjust", Where::Top));
        ASSERT_NO_FATAL_FAILURE(measureInMain("trial_dyeing.txt", "Dyed"));
        press(middleSave());
        for (int r = 2; r <= rounds; ++r) {
            reload();
            ASSERT_NO_FATAL_FAILURE(measureInMain("trial_dyeing.txt", "Dyed"));
            press(middleSave());
        }
        const ArchiveBytes filed = archive();
        ASSERT_EQ(filed.jobs.size(), 1u);
        ASSERT_EQ(filed.rounds.size(), static_cast<std::size_t>(rounds));
        for (int k = 0; k < rounds; ++k) ASSERT_EQ(le32At(filed.jobs[0], 510 + 4 * static_cast<std::size_t>(k)), k + 1);
    }
    // Another standard than the job's (the shipped one, 3 % lighter at every point) put into the
    // stand-in's queue; its path.
    fs::path queueAnotherStandard() {
        colour::Curve other = shippedMeasurement("standard.txt");
        std::ostringstream text;
        text << "STD_R=";
        for (int p = 1; p <= 31; ++p) text << other[p] * 1.03f << ",";
        text << "\n";
        const fs::path file = queue / "another_standard.txt";
        std::ofstream(file) << text.str();
        return file;
    }
    // "Standard" clicked with another standard in the queue: the measurement awaited when it was
    // taken, and the file taken out of the queue when it was refused (so that no later
    // measurement takes it). Whether it was taken.
    bool anotherStandardMeasured() {
        const fs::path file = queueAnotherStandard();
        testing::click(&main->Command1[7]);  // "Standard", in whichever language
        if (main->Measurement && main->Measurement->waiting()) {
            started.push_back(main->Measurement->programId());
            waitFor([&] { return !main->Measurement->waiting(); }, 20);
            QApplication::processEvents();
        }
        const bool taken = !fs::exists(file);
        fs::remove(file);
        return taken;
    }
};

}  // namespace tinctor::app::readme::job_history

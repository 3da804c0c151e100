/*
 * Keeps dilution series as fixed-size records in one file and turns a chosen record into two
 * parallel ladders for looking up a reflectance. A read decodes into a shared buffer, the build
 * takes its values from that buffer, and the lookup uses whatever ladders were built last.
 * BuildDepthScale therefore has to succeed for a record before DepthLevel can answer for it.
 */
#include "colour/depth_scale.h"

#include <cmath>
#include <vector>

#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::colour {

using namespace platform;

namespace {

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

// K/S of a reflectance in percent, without factors; 0 when R is not above 0.
double ksOf(double percent) {
    // The negated test also catches NaN. A reflectance of 50 gives 0.25 and one of 20 gives 1.6.
    if (!(percent > 0)) return 0;
    const double rho = percent / 100.0;
    return (1 - rho) * (1 - rho) / (2 * rho);
}

std::vector<uint8_t> blankImage() {
    std::vector<uint8_t> image(DepthScaleFileRecord::Size);
    encodeDepthScale(DepthScaleFileRecord{}, image);
    return image;
}

// Extends a ladder by one step at each end, as if the ratio were one half, and ends it with 0.
// Entries 1 and 72 must be filled first.
void closeLadder(platform::Bounded<float, 0, 74>& ladder) {
    ladder[0] = 2 * ladder[1];
    ladder[73] = ladder[72] / 2;
    ladder[74] = 0;
}

}  // namespace

void encodeDepthScale(const DepthScaleFileRecord& r, Bytes out) {
    putText(out, depth_at::Name, 50, r.name);
    for (int i = 1; i <= 72; ++i) {
        putF32(out, depth_at::Measured + 4 * static_cast<std::size_t>(i - 1), finiteOrZero(r.measured[i]));
        putF32(out, depth_at::Working + 4 * static_cast<std::size_t>(i - 1), finiteOrZero(r.working[i]));
    }
    putI16(out, depth_at::Point, r.point);
    putF32(out, depth_at::FirstStep, finiteOrZero(r.firstStep));
    putF32(out, depth_at::Ratio, finiteOrZero(r.ratio));
    putText(out, depth_at::Text10, 10, r.text10);
    putText(out, depth_at::Text20, 20, r.text20);
}

void decodeDepthScale(ConstBytes in, DepthScaleFileRecord& r) {
    r.name = getText(in, depth_at::Name, 50);
    for (int i = 1; i <= 72; ++i) {
        r.measured[i] = finiteOrZero(getF32(in, depth_at::Measured + 4 * static_cast<std::size_t>(i - 1)));
        r.working[i] = finiteOrZero(getF32(in, depth_at::Working + 4 * static_cast<std::size_t>(i - 1)));
    }
    r.point = getI16(in, depth_at::Point);
    r.firstStep = finiteOrZero(getF32(in, depth_at::FirstStep));
    r.ratio = finiteOrZero(getF32(in, depth_at::Ratio));
    r.text10 = getText(in, depth_at::Text10, 10);
    r.text20 = getText(in, depth_at::Text20, 20);
}

DepthScale& depthScale() {
    static DepthScale state;
    return state;
}

std::filesystem::path depthScalePath() { return hostPath("D:\\DOZI\\ADMSZQ\\KS\\vrlKS.dat"); }

bool DepthScaleFile(int16_t op, int32_t& n) {
    const auto path = depthScalePath();
    // Deletion comes before the file is opened, so it does not depend on the file being usable.
    if (op == 3) {
        RecordFile::remove(path);
        return true;
    }
    RecordFile file(path, blankImage());
    if (!file.ok()) return false;
    // Padding records are blank whatever the buffer holds; records on file are kept.
    if (file.count() < 50) file.write(DepthScaleRecords, file.blankRecord());
    const int32_t count = file.count();
    auto& buffer = depthScale().DepthScaleRecord;
    std::vector<uint8_t> image(DepthScaleFileRecord::Size);
    switch (op) {
        case 0:
            n = count;
            return true;
        case 1:
            if (n < 1) return true;
            file.read(n, image);  // past the end: the blank record
            decodeDepthScale(image, buffer);
            return true;
        case 2:
            if (n < 1) return true;
            encodeDepthScale(buffer, image);
            // The last argument is 81, or the present count when that is larger: a file of 90
            // records passes 90.
            return file.write(n, image, std::max(count, DepthScaleRecords));
        default:
            return true;
    }
}

// Reading record n overwrites the shared buffer even when the ladders are then left alone, so
// edits in the buffer must be written with op 2 first.
bool BuildDepthScale(int32_t n) {
    auto& d = depthScale();
    // A file that cannot be read builds nothing: the buffer still holds another record.
    if (n < 1 || !DepthScaleFile(1, n)) return false;
    const DepthScaleFileRecord& r = d.DepthScaleRecord;
    if (!(r.working[3] > 0)) return false;
    float concentration = r.firstStep;
    const bool series = r.firstStep > 0 && r.ratio > 0;
    for (int i = 1; i <= 72; ++i) {
        d.DepthScaleKs[i] = static_cast<float>(ksOf(r.working[i]));
        // A first step of 4 and a ratio of 0.5 give 4, 2, 1 and so on. An unusable series, or a
        // product that overflows, stores 0.
        d.DepthScaleConcentrations[i] = series && std::isfinite(concentration) ? concentration : 0.0f;
        concentration *= r.ratio;  // repeated multiplication in single precision
    }
    closeLadder(d.DepthScaleKs);
    closeLadder(d.DepthScaleConcentrations);
    return true;
}

void DepthLevel(float reflectance, float& concentration, float& level) {
    if (!(reflectance > 0) || !std::isfinite(reflectance)) return;
    const auto& ks = depthScale().DepthScaleKs;
    const auto& conc = depthScale().DepthScaleConcentrations;
    // Computed and rounded just as the stored ladder is, so a reflectance equal to a working value
    // meets its step exactly.
    const auto k = static_cast<float>(ksOf(reflectance));
    float c = conc[50];
    float v = 10;  // below the ladder's step 50 (level 9)
    if (k >= ks[0]) {
        c = conc[0];
        v = 59;
    } else {
        for (int i = 0; i <= 49; ++i) {
            // The strict upper test keeps the divisor above zero and passes over flat pairs. With
            // K/S 8 and 4 and concentrations 2 and 1 at steps 1 and 2, a K/S of 5 gives g = 0.25,
            // c = 1.25 and level 57.25.
            if (ks[i] > k && k >= ks[i + 1]) {
                const float g = (k - ks[i + 1]) / (ks[i] - ks[i + 1]);
                c = conc[i + 1] + g * (conc[i] - conc[i + 1]);
                v = static_cast<float>(58 - i) + g;
                break;
            }
        }
    }
    concentration = c * 10;
    level = v;
}

}  // namespace tinctor::colour

// The metamerism-index list's eight rows beside their floor: the engine's own two passes of
// the correction search for the same rows (first on the K/S curve from zero amounts, then on
// CMC(2:1) under the row's illuminant), with nothing else. A row adds the cost, the metamerism
// index, the six differences (their tables kept per illuminant for the loop), the graph
// curves and putting the colorimetric setting back; rows / floor is what that costs.
// Eight rows of three dyes, and eight rows of all nine dyes in turned orders.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "colour/weighting_table_set.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/search/mi_list_row.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/working_state.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "bench/settled_files.h"
#include "tests/support/temp_root.h"

namespace {
using namespace tinctor;
using namespace tinctor::engine;

using Names = platform::Bounded<std::string, 1, 9>;

std::vector<Names> rowsOf(int dyes) {
    std::vector<Names> rows;
    for (int r = 0; r < 8; ++r) {
        Names n;
        for (int d = 1; d <= dyes; ++d) n[d] = test::fixtureDyes()[static_cast<std::size_t>((r + 2 * d) % 9)].name;
        rows.push_back(n);
    }
    return rows;
}

struct Fixture {
    tinctor::testing::TempRoot root;
    Fixture() {
        test::setUpRecipeEngine();
        int32_t record = 1;
        float unused = 0;
        SubstrateCurve(ReadRecord, record, unused, 0);
        shared().StandardReflectance = test::mixedReflectance({{1, 0.5}, {4, 0.3}, {8, 0.4}});
        bench::settleDataFiles(root.path());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MiListRows(benchmark::State& state) {
    fixture();
    const std::vector<Names> rows = rowsOf(static_cast<int>(state.range(0)));
    colour::WeightingTableSet tables;
    for (auto _ : state) {
        colour::WeightingTableSetScope scope(tables);
        for (int r = 0; r < 8; ++r) {
            MiRowResult row = computeMiRow(rows[static_cast<std::size_t>(r)], 1, r % 6 + 1, &tables);
            benchmark::DoNotOptimize(row);
        }
    }
}

// The floor: the two passes alone, row after row.
void BM_EngineTwoPasses(benchmark::State& state) {
    fixture();
    const std::vector<Names> rows = rowsOf(static_cast<int>(state.range(0)));
    auto& s = shared();
    for (auto _ : state) {
        for (int r = 0; r < 8; ++r) {
            for (int d = 1; d <= 9; ++d) {
                s.RecipeDyeNames[d] = rows[static_cast<std::size_t>(r)][d];
                s.RecipeConcentrations[d] = 0;
            }
            s.SelectedIlluminant = rowIlluminantCode(r % 6 + 1);
            for (int i = 1; i <= 31; ++i) s.BatchReflectance[i] = 0;
            RowAmounts c;
            float objective = 0, q = 1;
            int16_t mode = 0;
            CorrectRecipeByColourDifference(objective, c, q, mode);
            predictedReflectance(s.BestMixtureKs, s.BatchReflectance);
            for (int d = 1; d <= 9; ++d) s.RecipeConcentrations[d] = c[d];
            mode = 1;
            CorrectRecipeByColourDifference(objective, c, q, mode);
            benchmark::DoNotOptimize(c);
        }
        for (int i = 1; i <= 31; ++i) s.BatchReflectance[i] = 0;
    }
}

BENCHMARK(BM_MiListRows)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineTwoPasses)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

// A long entry list: the ingredient group of a recipe made from a big workbook. Opening builds the
// list body at the window's size and paints it; the memory counter is what the open body holds
// (resident size with it minus without it). Saving is the recipe written with its ingredients, as
// the Name Dialog does when it is confirmed.

#include "GeneratedProducts.h"
#include "ResidentMemory.h"
#include "core/recipes/RecipeOperations.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

struct Session {
    QTemporaryDir folder;
    std::unique_ptr<AppSession> session;

    Session() : session(std::make_unique<AppSession>(folder.path())) { session->profile.load(); }
};

void BM_OpenLongGroup(benchmark::State& state) {
    Session s;
    const QList<Eat> entries = products(static_cast<int>(state.range(0)));
    s.session->state.collapsedSlots[0] = false;
    QWidget window;
    window.resize(450, 800);
    window.show();
    QApplication::processEvents();
    double held = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        auto* body = new EntryListBody(*s.session, ListMode::Recipe, &window);
        body->resize(window.size());
        static_cast<QWidget*>(body)->show();
        body->showEntries(entries);
        QApplication::processEvents();
        const QPixmap painted = body->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        held = residentBytes() - before;
        delete body;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["held_MB"] = held / (1024 * 1024);
}
BENCHMARK(BM_OpenLongGroup)->Arg(100)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SaveLongRecipe(benchmark::State& state) {
    Session s;
    const QList<Eat> entries = products(static_cast<int>(state.range(0)));
    int made = 0;
    for (auto _ : state) {
        const Recipes::Named created = Recipes::create(
            s.session->stores.recipes, QStringLiteral("Рецепт %1").arg(++made), entries, QString(), 0);
        benchmark::DoNotOptimize(created.id);
    }
}
BENCHMARK(BM_SaveLongRecipe)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

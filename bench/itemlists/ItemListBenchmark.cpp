// The «Рационы» and «Рецепты» tabs over a database of many rations and recipes, each page alone in
// a shown window of the program's size (offscreen). Every action a user waits for is measured from
// the call to the window painted again, the event loop's leftovers included: the first opening (the
// list read and shown by a session that has read nothing yet), the tab shown again, selection mode
// turned on or off, a tap that flags a row, a delete answered «Да», and «Назад» from an item whose
// stored values were out of date (they are stored anew, and the list follows) or not. The names are
// in another order than the ids, as a list made over time is. The memory counters are what a shown
// list holds over the page without it, and after a screen reader has read every row (every
// accessible interface below the page visited).

#include "ResidentMemory.h"
#include "core/store/Connection.h"
#include "core/store/SqlAccess.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/state/AppSession.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

// Names as people give them: mostly short, every seventh one long enough to wrap.
QString itemName(const char* kind, int i) {
    static const char* const tails[] = {"будни", "с кашей", "разгрузочный", "зимний", "на неделю"};
    QString name = QStringLiteral("%1 %2, %3")
                       .arg(QString::fromUtf8(kind))
                       .arg(i, 5, 10, QLatin1Char('0'))
                       .arg(QString::fromUtf8(tails[i % 5]));
    if (i % 7 == 0)
        name += QStringLiteral(" с овощами, крупами и кисломолочными продуктами без сахара");
    return name;
}

// A database of `count` rations and as many recipes; the first ten of each have three entries. The
// names' numbers go round the ids in steps of a prime, the first id the first name.
struct ManyItems {
    QTemporaryDir folder;
    std::unique_ptr<AppSession> session;

    explicit ManyItems(int count) : session(std::make_unique<AppSession>(folder.path())) {
        session->profile.load();
        fill(count);
    }
    // A session of the same file that has read nothing yet, as at the program's start.
    void reopen() {
        session.reset();
        session = std::make_unique<AppSession>(folder.path());
        session->profile.load();
    }
    void fill(int count) {
        Connection& db = session->database.connection();
        SQLite::Transaction transaction(db);
        SQLite::Statement ration(db, "insert into name2 (id, name, calo, ratio) values (?, ?, ?, ?)");
        SQLite::Statement recipe(db, "insert into name4 (id, name, \"desc\", weight, prote, fat, carb, calo) "
                                     "values (?, ?, ' ', 300, ?, ?, ?, ?)");
        SQLite::Statement rationEntry(db,
                                      "insert into eat2 (day, clock, weight, name, prote, fat, carb, calo) "
                                      "values (?, ?, 150, ?, 3, 2, 10, 90)");
        SQLite::Statement recipeEntry(db,
                                      "insert into eat4 (day, clock, weight, name, prote, fat, carb, calo) "
                                      "values (?, 0, 150, ?, 3, 2, 10, 90)");
        for (int i = 1; i <= count; ++i) {
            ration.bind(1, i);
            const int number = count > 0 ? static_cast<int>((std::int64_t(i - 1) * 7919) % count) + 1 : i;
            ration.bind(2, itemName("Рацион", number).toStdString());
            ration.bind(3, QString::number(1200 + i % 900).toStdString());
            ration.bind(4, "30-20-50");
            ration.exec();
            ration.reset();
            recipe.bind(1, i);
            recipe.bind(2, itemName("Рецепт", number).toStdString());
            recipe.bind(3, (i * 37 % 3000) / 100.0);
            recipe.bind(4, (i * 53 % 4000) / 100.0);
            recipe.bind(5, (i * 71 % 8000) / 100.0);
            recipe.bind(6, (i * 97 % 60000) / 100.0);
            recipe.exec();
            recipe.reset();
            for (int e = 0; i <= 10 && e < 3; ++e) {
                const std::string name = QStringLiteral("Продукт %1").arg(e).toStdString();
                rationEntry.bind(1, i);
                rationEntry.bind(2, e);
                rationEntry.bind(3, name);
                rationEntry.exec();
                rationEntry.reset();
                recipeEntry.bind(1, i);
                recipeEntry.bind(2, name);
                recipeEntry.exec();
                recipeEntry.reset();
            }
        }
        transaction.commit();
    }
};

struct Rations {
    using Page = RationsListPage;
    static constexpr const char* table = "name2";
    static constexpr const char* staleFirst = "update name2 set calo = '1', ratio = '0-0-0' where id = 1";
    static FullPageOverlay* open(Page* page, int row) {
        page->openRation(row);
        return FullPageOverlay::openPages(page).value(0);
    }
    static void back(FullPageOverlay* detail) { static_cast<RationDetailPage*>(detail)->back(); }
};

struct Recipes {
    using Page = RecipesListPage;
    static constexpr const char* table = "name4";
    static constexpr const char* staleFirst = "update name4 set calo = 1 where id = 1";
    static FullPageOverlay* open(Page* page, int row) {
        page->openRecipe(row);
        return FullPageOverlay::openPages(page).value(0);
    }
    static void back(FullPageOverlay* detail) { static_cast<RecipeDetailPage*>(detail)->back(); }
};

// One list page in a shown window.
template <typename Kind>
struct ShownList {
    ManyItems items;
    QWidget window;
    typename Kind::Page* page = nullptr;

    explicit ShownList(int count) : items(count) {
        window.resize(450, 800);
        window.show();
        QApplication::processEvents();
    }
    void makePage() {
        page = new typename Kind::Page(*items.session, &window);
        page->resize(window.size());
        page->show();
        settle();
    }
    // What the action left for the event loop, and the window painted.
    void settle() {
        QApplication::processEvents();
        window.repaint();
        QApplication::processEvents();
        // What was closed is deleted, as the event loop would.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A write as the program's own are made, told to the pages that show its table.
    void exec(const QString& sql) { Sql::rawUpdate(items.session->database.connection(), sql); }
};

template <typename Kind>
void BM_FirstOpen(benchmark::State& state) {
    ShownList<Kind> list(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        list.makePage();
        state.PauseTiming();
        delete list.page;
        QApplication::processEvents();
        list.items.reopen();
        state.ResumeTiming();
    }
}

template <typename Kind>
void BM_ShownAgain(benchmark::State& state) {
    ShownList<Kind> list(static_cast<int>(state.range(0)));
    list.makePage();
    for (auto _ : state) {
        state.PauseTiming();
        list.page->hide();
        list.settle();
        state.ResumeTiming();
        list.page->show();
        list.settle();
    }
}

template <typename Kind>
void BM_SelectionMode(benchmark::State& state) {
    ShownList<Kind> list(static_cast<int>(state.range(0)));
    list.makePage();
    for (auto _ : state) {
        list.page->setSelectionMode(!list.page->selectionMode());
        list.settle();
    }
}

template <typename Kind>
void BM_FlagTap(benchmark::State& state) {
    ShownList<Kind> list(static_cast<int>(state.range(0)));
    list.makePage();
    list.page->setSelectionMode(true);
    list.settle();
    for (auto _ : state) {
        list.page->tapRow(1);
        list.settle();
    }
}

template <typename Kind>
void BM_Delete(benchmark::State& state) {
    ShownList<Kind> list(static_cast<int>(state.range(0)));
    list.makePage();
    for (auto _ : state) {
        state.PauseTiming();
        // A new first row to delete: its name sorts before every other.
        list.exec(QStringLiteral("insert into %1 (id, name) values (1000000, 'Ааа')")
                      .arg(QString::fromLatin1(Kind::table)));
        list.settle();
        list.page->deleteRow(0);
        auto* yes = ModalOverlay::openOverlays(&list.window)
                        .last()
                        ->template findChild<QAbstractButton*>(QStringLiteral("yesButton"));
        state.ResumeTiming();
        yes->click();
        list.settle();
    }
}

// «Назад» from the first item; `stale`: its stored values differ from its entries', so they are
// stored anew (a ration's totals as it closes, a recipe's values per 100 g as it opens) and the list
// follows.
template <typename Kind>
void backFromItem(benchmark::State& state, bool stale) {
    ShownList<Kind> list(static_cast<int>(state.range(0)));
    list.makePage();
    for (auto _ : state) {
        state.PauseTiming();
        if (stale)
            list.exec(QString::fromLatin1(Kind::staleFirst));
        list.settle();
        FullPageOverlay* detail = Kind::open(list.page, 0);
        list.settle();
        state.ResumeTiming();
        Kind::back(detail);
        list.settle();
    }
}

template <typename Kind>
void BM_BackStale(benchmark::State& state) {
    backFromItem<Kind>(state, true);
}

template <typename Kind>
void BM_Back(benchmark::State& state) {
    backFromItem<Kind>(state, false);
}

// Every interface below `face`, as a screen reader reading the whole page asks for them.
int readAll(QAccessibleInterface* face, int depth = 0) {
    if (!face || depth > 30)
        return 0;
    benchmark::DoNotOptimize(face->text(QAccessible::Name));
    benchmark::DoNotOptimize(face->role());
    benchmark::DoNotOptimize(face->state());
    benchmark::DoNotOptimize(face->rect());
    int read = 1;
    const int children = face->childCount();
    for (int i = 0; i < children; ++i)
        read += readAll(face->child(i), depth + 1);
    return read;
}

template <typename Kind>
void BM_Memory(benchmark::State& state) {
    ShownList<Kind> list(static_cast<int>(state.range(0)));
    double held = 0;
    double withReader = 0;
    int interfaces = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        list.makePage();
        held = residentBytes() - before;
        interfaces = readAll(QAccessible::queryAccessibleInterface(list.page));
        withReader = residentBytes() - before;
    }
    state.counters["held_MB"] = held / (1024 * 1024);
    state.counters["with_reader_MB"] = withReader / (1024 * 1024);
    state.counters["interfaces"] = interfaces;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_TEMPLATE(BM_FirstOpen, Rations)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_ShownAgain, Rations)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_SelectionMode, Rations)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_FlagTap, Rations)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Delete, Rations)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_BackStale, Rations)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Back, Rations)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_FirstOpen, Recipes)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_ShownAgain, Recipes)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_SelectionMode, Recipes)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_FlagTap, Recipes)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Delete, Recipes)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_BackStale, Recipes)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Back, Recipes)->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Memory, Rations)
    ->Arg(0)
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Memory, Recipes)
    ->Arg(0)
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

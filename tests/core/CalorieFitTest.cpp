/*
 * Checks the calculation that scales the Buffer's weights so that its kilocalories meet a limit.
 * Marked entries keep their weight; the others are multiplied by one factor, (limit − marked kcal)
 * ÷ unmarked kcal, and rounded to two decimals. FitFixture builds the list and a model of it, sets
 * the marks and passes both on to calorieFit, which changes the list in place or refuses and
 * leaves it alone. The model must match the list at the time of the call.
 */
#include "core/buffer/CalorieFit.h"

#include "TestSupport.h"
#include "core/app/Numbers.h"
#include "core/buffer/BufferOperations.h"
#include "core/nutrition/EntryListModel.h"

#include <gtest/gtest.h>

namespace {

// Weight is in grams and calo in kilocalories per 100 g. A marked item keeps its weight.
struct Item {
    double weight;
    double calo;
    bool marked;
};

// A Buffer of the items in slot 0, named so that sorting keeps their order, shown and marked as
// the Buffer tab does it.
struct FitFixture {
    QList<Eat> buffer;
    std::int64_t limit;
    EntryListModel model{ListMode::Buffer};

    FitFixture(const QList<Item>& items, std::int64_t limitInForce) : limit(limitInForce) {
        // Names are compared as text, so this keeps the order for up to ten items: e10 would sort
        // before e2, and the marks would land on the wrong entries.
        for (qsizetype i = 0; i < items.size(); ++i)
            buffer.append(makeEat(QStringLiteral("e%1").arg(i), items[i].weight, 1, 1, 1, items[i].calo));
        Buffer::sortBuffer(buffer);
        model.setEntries(buffer);
        for (qsizetype i = 0; i < items.size(); ++i)
            model.setSelected(0, static_cast<int>(i), items[i].marked);
    }

    // The list is passed as it is now, the marks as they were when the model was built. A test can
    // change the list in between to make the two disagree.
    CalorieFitResult fit() {
        return Buffer::calorieFit(buffer, model.selectedEntries(), model.unselectedEntries(), limit);
    }

    QList<double> weights() const {
        QList<double> list;
        for (const Eat& entry : buffer)
            list.append(entry.weight);
        return list;
    }
    // The total from the weights as they stand, so after a fit it includes the rounding.
    double kcal() const {
        double sum = 0;
        for (const Eat& entry : buffer)
            sum += entry.weight / 100 * entry.calo;
        return sum;
    }
};

} // namespace

TEST(CalorieFit, ScalesTheUnmarkedWeightsToTheLimit) {
    // In the first case the marked item takes 200 of 500 kcal. The other two have 200 together, so
    // the factor is 300 ÷ 200 = 1.5 and 100 g becomes 150 g. Without marks, 1000 ÷ 350 turns 100 g
    // into 285.71 and 50 g into 142.86. A factor of 0 is still a valid one: the weights become 0
    // and the fit is not refused.
    const struct {
        const char* what;
        QList<Item> items;
        std::int64_t limit;
        QList<double> weights;
    } cases[] = {
        {"one marked", {{100, 200, true}, {100, 100, false}, {100, 100, false}}, 500, {100, 150, 150}},
        {"no marks", {{100, 200, false}, {50, 300, false}}, 1000, {285.71, 142.86}},
        {"a third", {{100, 100, false}, {100, 100, false}, {100, 100, false}}, 100, {33.33, 33.33, 33.33}},
        {"limit 0, no marks", {{100, 200, false}, {250, 50, false}}, 0, {0, 0}},
        {"marked meet the limit", {{100, 500, true}, {80, 100, false}}, 500, {100, 0}},
        {"no kcal, still scaled", {{200, 0, false}, {100, 250, false}}, 500, {400, 200}},
        {"weight 0 stays 0", {{0, 300, false}, {100, 250, false}}, 500, {0, 200}},
    };
    for (const auto& c : cases) {
        FitFixture fit(c.items, c.limit);
        const CalorieFitResult result = fit.fit();
        EXPECT_TRUE(result.fitted()) << c.what;
        // Exact comparison works because a weight rounded through its two-decimal text is the same
        // double as the literal written here.
        EXPECT_EQ(fit.weights(), c.weights) << c.what;
    }
}

TEST(CalorieFit, NewWeightsAreTheTwoDecimalTextOfTheirDoubleValue) {
    // 200 g × (500 − 366.665) ÷ 200: about 133.335 g.
    FitFixture fit({{366.665, 100, true}, {200, 100, false}}, 500);
    ASSERT_TRUE(fit.fit().fitted());
    const double weight = fit.buffer[1].weight;
    // The product lies almost on the border between 133.33 and 133.34, so the last bit of the
    // factor decides. The expected value therefore has to be computed in doubles as well, not
    // written down as a number.
    const double factor = (500 - 366.665 / 100 * 100) / (200.0 / 100 * 100);
    EXPECT_EQ(weight, QString::number(200 * factor, 'f', 2).toDouble());
    EXPECT_TRUE(weight == 133.33 || weight == 133.34) << weight;

    // Without marks the total meets the limit up to the rounding of each weight.
    FitFixture noMarks({{123, 97, false}, {77.5, 310, false}, {301, 42, false}, {15, 884, false}}, 1800);
    ASSERT_TRUE(noMarks.fit().fitted());
    // Each weight is off by at most 0.005 g, which is 0.005 × calo ÷ 100 kcal. The four values add
    // up to 1333, so the total may miss the limit by about 0.067 kcal.
    EXPECT_NEAR(noMarks.kcal(), 1800, 0.005 * (97 + 310 + 42 + 884) / 100);
    for (double w : noMarks.weights())
        EXPECT_EQ(Numbers::fixed(w, 2).toDouble(), w);
}

TEST(CalorieFit, RefusesAnUndefinedFactorAndChangesNoWeight) {
    // Either the unmarked entries have no kilocalories to divide by, or the factor is negative
    // (600 marked kcal against 500), or a result is too large. In the last case the factor is 2000
    // ÷ 1e-302 = 2e305, still finite, but 1e10 g times that is past the largest double.
    const struct {
        const char* what;
        QList<Item> items;
        std::int64_t limit;
    } cases[] = {
        {"all marked", {{100, 200, true}, {50, 100, true}}, 500},
        {"unmarked without kcal", {{100, 200, true}, {50, 0, false}, {0, 300, false}}, 500},
        {"marked pass the limit", {{300, 200, true}, {100, 100, false}}, 500},
        {"negative limit", {{100, 200, false}}, -200},
        {"weight would overflow", {{1e-300, 1, false}, {1e10, 0, false}}, 2000},
    };
    for (const auto& c : cases) {
        FitFixture fit(c.items, c.limit);
        const QList<double> before = fit.weights();
        const CalorieFitResult result = fit.fit();
        EXPECT_TRUE(result.refused()) << c.what;
        EXPECT_FALSE(result.reason.isEmpty()) << c.what;
        // In the overflow case the first weight would still come out finite. All results must be
        // checked before the first one is stored, or the list would be left half changed.
        EXPECT_EQ(fit.weights(), before) << c.what;
    }
}

TEST(CalorieFit, EmptyBufferOrStaleModel) {
    FitFixture empty({}, 2000);
    // An empty Buffer has an outcome of its own: there is nothing to scale, and that is not a
    // refusal.
    EXPECT_EQ(empty.fit().outcome, CalorieFitResult::Outcome::Nothing);

    FitFixture fit({{100, 200, false}, {100, 100, false}}, 600);
    fit.buffer.removeFirst(); // the Buffer changed after the model was built
    EXPECT_TRUE(fit.fit().refused());
    // Had the old model been used, the factor 600 ÷ 300 would have doubled this weight to 200 g.
    EXPECT_EQ(fit.weights(), QList<double>{100});
}

TEST(CalorieFit, FittedBufferKeepsItsOrder) {
    const std::int64_t limit = 1000;
    QList<Eat> buffer = {makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
                         makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                         makeEat(QStringLiteral("Борщ"), 250, 2, 2, 6, 50, 2)};
    Buffer::sortBuffer(buffer);
    const QList<Eat> sorted = buffer;
    EntryListModel model(ListMode::Buffer);
    model.setEntries(buffer);
    // The sorted list is Каша, Борщ, Суп, so Борщ is the first entry of slot 2 and has index 1 in
    // the list.
    model.setSelected(2, 0, true); // Борщ keeps 250 g
    ASSERT_TRUE(
        Buffer::calorieFit(buffer, model.selectedEntries(), model.unselectedEntries(), limit).fitted());
    // Sorting goes by slot and name, not by weight, so sorting again after a fit must not move an
    // entry under the user's eyes.
    Buffer::sortBuffer(buffer);
    for (qsizetype i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(buffer[i].name, sorted[i].name);
    EXPECT_EQ(buffer[1].weight, 250);
    EXPECT_EQ(buffer[1].name, QStringLiteral("Борщ"));
}

// Entry lists whose groups hold more entries than are worth a widget each: the group is one item
// view as tall as its rows inside the list's scroll area, and a user taps, marks, deletes and
// hears its rows as in a short group. The sums of such groups fit their columns.

#include "TestSession.h"
#include "core/nutrition/EntryListModel.h"
#include "ui/catalogue/EntryListActions.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/nutrition/EntryRowDelegate.h"
#include "ui/nutrition/EntryRowsView.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/state/AppSession.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The values follow from the index, so a test can work out what a row shows. Entry 12 weighs 100 +
// 12 % 50 = 112 and has 70 + 12 % 9 = 73 kcal per 100 g.
QList<Eat> ingredients(int count) {
    QList<Eat> entries;
    for (int i = 0; i < count; ++i)
        entries.append(makeEat(QStringLiteral("Продукт %1").arg(i), 100 + i % 50, 3, 2, 10, 70 + i % 9, 0));
    return entries;
}

// A recipe's list body in a shown window of the program's size, its group open.
struct RecipeList {
    // Declared before the window, so it is destroyed after it: the body, a child of the window,
    // works on this session.
    TestSession s;
    QWidget window;
    EntryListBody* body = nullptr;

    explicit RecipeList(int count, bool selecting = false) {
        // Slot 0 is opened before the body exists, so the first showEntries() already lays out
        // rows; a recipe has its one group there.
        s->state.collapsedSlots[0] = false;
        s->state.setEntrySelectMode(selecting);
        window.resize(450, 800);
        body = new EntryListBody(*s, ListMode::Recipe, &window);
        EntryListActions::attach(body, *s); // as the recipe page does
        body->resize(window.size());
        body->showEntries(ingredients(count));
        window.show();
        // The show and the layout are done here, so the rectangles that row() reads afterwards are
        // final.
        QApplication::processEvents();
    }
    MealGroupView* group() const { return body->groupViews().at(0); }
    // Null while the group is short enough for a widget per row. row() and click() go through this
    // pointer, so they need a group past the limit.
    EntryRowsView* view() const { return group()->rowsView(); }
    // The rectangle is in viewport coordinates, the ones click() sends its mouse events in.
    QRect row(int index) const { return view()->visualRect(view()->model()->index(index, 0)); }
    // With `onEnd` the tap lands in the middle of the area the delegate keeps for the kcal and the
    // mark or check box; otherwise it lands 40 px from the row's left edge, on the name.
    void click(int index, bool onEnd) {
        const QRect r = row(index);
        const QRect end = view()->rowDelegate()->endArea(r, index);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          onEnd ? end.center() : QPoint(r.left() + 40, r.center().y()));
    }
    template <typename T>
    T* openDialog() {
        // The first open overlay of the type asked for is returned, so another dialog on screen is
        // not taken for it; null means none is open.
        for (ModalOverlay* overlay : ModalOverlay::openOverlays(&window)) {
            if (auto* dialog = qobject_cast<T*>(overlay))
                return dialog;
        }
        return nullptr;
    }
};

// The height a name takes wrapped into `width`: one line of its font where it fits, else its
// full layout.
int laidOutHeight(const QString& name, int width) {
    const QFont font = Theme::font(16);
    if (QFontMetrics(font).horizontalAdvance(name) <= width)
        return QFontMetrics(font).height();
    QTextOption wrapping(Qt::AlignLeft | Qt::AlignTop);
    // A word wider than the line is split inside, so a name without spaces wraps too and never
    // runs past the width.
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(name, font);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    qreal height = 0;
    // An invalid line ends the loop once the text is used up. The width has to be set before the
    // height is read and the next line is made, since it decides how much text the line takes.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    // A fraction of a pixel is rounded up so that nothing is cut off, and the result is never
    // below one line of the font.
    return std::max(static_cast<int>(std::ceil(height)), QFontMetrics(font).height());
}

} // namespace

// The expected height comes from a one-line row of the same view: its height without the font's
// line is the padding, and the name's own laid-out height is added to that. The names are grown
// while the test runs, because their widths depend on the font and the window.
TEST(LongEntryList, EachRowIsAsTallAsItsNameLaidOut) {
    // Names whose laid-out width is within a few pixels of the width they have, in pairs that
    // kerning draws together or apart, and names of characters the plain measure leaves alone.
    RecipeList list(0);
    QList<Eat> fillers;
    // The bound is inclusive, which makes one entry more than the limit: the group is a view from
    // the first call on and can be measured before the names are known.
    for (int i = 0; i <= ListMetrics::widgetRowLimit; ++i)
        fillers << makeEat(QStringLiteral("Продукт %1").arg(i), 100, 3, 2, 10, 70, 0);
    for (const int windowWidth : {450, 361}) {
        list.window.resize(windowWidth, 800);
        list.body->resize(list.window.size());
        list.s->state.collapsedSlots[0] = false;
        list.body->showEntries(fillers);
        QApplication::processEvents();
        ASSERT_NE(list.view(), nullptr);
        const QRect first = list.row(1);
        // The name has what is left between the two indents at the row's left and the start of the
        // end area.
        const int nameWidth = list.view()->rowDelegate()->endArea(first, 1).left() - first.left() -
                              ListMetrics::rowLeft - ListMetrics::nameIndent;
        // Row 1 holds a short filler name on one line, so its height is the padding plus one line
        // of the font.
        const int oneLine = first.height();

        const QFontMetrics metrics(Theme::font(16));
        QStringList names;
        for (const QString& pattern :
             {QStringLiteral("Тут уголь ТАУ Ту-154 "), QStringLiteral("AVATAR WAVY Tyva LTA "),
              QStringLiteral("Г.Т.У., р-р «Ъ» "), QStringLiteral("fi ffi fl Уха ярославская "),
              QStringLiteral("ТуТуТуТуТуТуТу"), QStringLiteral("ЖЖЖЖЖ ШЩЩ ююю "),
              QStringLiteral("r, y. f) Г, "), QStringLiteral("Crème brûlée cafe\u0301 ")}) {
            QString name;
            // Every prefix that comes within 4 px of the column's width is kept. With a column of
            // 250 px these are the ones from 246 to 254 px wide, on both sides of the point where
            // wrapping begins.
            while (metrics.horizontalAdvance(name) <= nameWidth + 4) {
                // The length so far, modulo the pattern's length, picks the next character, so the
                // pattern repeats without end.
                name += pattern.at(name.size() % pattern.size());
                if (std::abs(metrics.horizontalAdvance(name) - nameWidth) <= 4)
                    names << name;
            }
        }
        // These do not depend on the width: line breaks inside the name, a character outside the
        // basic plane, another script, a soft hyphen and a name of several lines.
        names << QStringLiteral("Две\nстроки") << QStringLiteral("Яблоко 🍎") << QStringLiteral("豆腐 Тофу")
              << QStringLiteral("Суп\u2028с лапшой") << QStringLiteral("Мя\u00ADсо")
              << QStringLiteral("Очень длинное название продукта из большой книги, которое не "
                                "помещается ни в одну, ни в две строки списка");
        QList<Eat> entries = fillers;
        for (const QString& name : names)
            entries << makeEat(name, 100, 3, 2, 10, 70, 0);
        list.body->showEntries(entries);
        QApplication::processEvents();
        // Checked first, because the loop below takes it that the names directly follow the
        // fillers.
        ASSERT_EQ(list.view()->model()->rowCount(), entries.size());
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names.at(i);
            const int row = static_cast<int>(fillers.size()) + i;
            // For example, a 40 px row with a 19 px font has 21 px of padding, so a name laid out
            // 38 px high needs a row of 59 px.
            EXPECT_EQ(list.row(row).height(), oneLine - metrics.height() + laidOutHeight(name, nameWidth))
                << windowWidth << " «" << name.toStdString() << "», " << metrics.horizontalAdvance(name)
                << " of " << nameWidth << " px";
        }
    }
}

TEST(LongEntryList, AGroupPastTheLimitIsOneViewAsTallAsItsRows) {
    const struct {
        // The counts stand on both sides of the limit, where an error of one would show, and far
        // beyond it.
        int count;
        bool view;
    } cases[] = {{ListMetrics::widgetRowLimit, false}, {ListMetrics::widgetRowLimit + 1, true}, {5000, true}};
    for (const auto& c : cases) {
        RecipeList list(c.count);
        EntryRowsView* view = list.view();
        ASSERT_EQ(view != nullptr, c.view) << c.count;
        const int widgets = static_cast<int>(list.body->findChildren<QWidget*>().size());
        if (!c.view) {
            // Finding the last entry's widget by its name shows that a short group still builds
            // real row widgets.
            EXPECT_NE(list.group()->findChild<QWidget*>(QStringLiteral("entryRow%1").arg(c.count - 1)),
                      nullptr);
            // The checks below use the view, which is null here.
            continue;
        }
        // No widget per row: the body holds about as many widgets as an empty list.
        EXPECT_LT(widgets, 100) << c.count;
        // The model still knows the full count, although no widgets stand for its rows.
        EXPECT_EQ(view->model()->rowCount(), c.count);
        // Every row is inside the view, and the view ends with the last one.
        EXPECT_EQ(list.row(c.count - 1).bottom() + 1, view->height()) << c.count;
        EXPECT_GT(list.row(1).top(), list.row(0).top());
    }
}

TEST(LongEntryList, ARowTapsEditsDeletesAndMarksAsAShortGroupDoes) {
    RecipeList list(300);
    list.click(5, false);
    auto* editor = list.openDialog<EntryEditDialog>();
    ASSERT_NE(editor, nullptr) << "a tap on the row opens its editor";
    editor->close();
    // The closed editor is dealt with before the next tap, so it does not count among the open
    // overlays.
    QApplication::processEvents();

    list.click(7, true);
    // value(0) gives null for an empty list, so a missing question fails the assertion below
    // instead of crashing the run.
    ModalOverlay* question = ModalOverlay::openOverlays(&list.window).value(0);
    ASSERT_NE(question, nullptr) << "a tap on the kcal and mark asks to delete";
    auto* message = question->findChild<QLabel*>(QStringLiteral("dialogMessage"));
    ASSERT_NE(message, nullptr);
    // The space after the number keeps a question about entry 70 from passing as one about entry
    // 7.
    EXPECT_TRUE(message->text().contains(QStringLiteral("Продукт 7 "))) << message->text().toStdString();
    question->close();
    QApplication::processEvents();

    // From the keyboard: the arrows move between rows, Return taps the current one.
    list.view()->setFocus();
    list.view()->setCurrentIndex(list.view()->model()->index(10, 0));
    // Down moves from row 10 to row 11, and Return has to open that one.
    QTest::keyClick(list.view(), Qt::Key_Down);
    QTest::keyClick(list.view(), Qt::Key_Return);
    ASSERT_NE(list.openDialog<EntryEditDialog>(), nullptr);
    EXPECT_EQ(list.view()->currentIndex().row(), 11);
}

TEST(LongEntryList, MarkingARowKeepsTheViewAndShowsTheMark) {
    RecipeList list(300, true);
    // Kept to compare with the view after the marks: a rebuilt group would have another one.
    EntryRowsView* view = list.view();
    const EntryListModel& model = list.body->model();
    list.click(3, false);
    // Outside selection mode this same tap asks to delete, as the test above shows; here it has to
    // mark.
    list.click(4, true);
    EXPECT_TRUE(model.isSelected(0, 3));
    EXPECT_TRUE(model.isSelected(0, 4)) << "the check box marks too";
    EXPECT_TRUE(ModalOverlay::openOverlays(&list.window).isEmpty()) << "nothing is deleted while marking";
    EXPECT_EQ(list.view(), view) << "a mark does not build the group anew";
    // The mark is read through the view's own model as well, since that is what its rows are drawn
    // from.
    EXPECT_EQ(view->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    list.click(3, false);
    EXPECT_FALSE(model.isSelected(0, 3));
}

TEST(LongEntryList, AScreenReaderHearsEachRowWithItsUnits) {
    RecipeList list(200);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list.view());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Ингридиенты"));
    // A lower bound, as the interface may have children besides the rows.
    EXPECT_GE(face->childCount(), 200);
    QStringList names;
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface* child = face->child(i))
            names << child->text(QAccessible::Name);
    }
    // Entry 12 weighs 112 g at 73 kcal per 100 g: 112 × 73 / 100 = 81.76, read out as 81.8.
    EXPECT_TRUE(names.contains(QStringLiteral("Продукт 12, 112 г., 81.8 ккал")))
        << names.mid(0, 14).join(u'|').toStdString();
}

TEST(LongEntryList, LongSumsFitTheirColumns) {
    // Sums far beyond a plate: the workbook of many rows they came from.
    RecipeList list(0);
    list.s->state.setFullView(true);
    // The kcal of the first entry come to 289900 × 9000 / 100 = 26091000, and the second adds 9999
    // × 900 / 100 = 89991.
    list.body->showEntries({makeEat(QStringLiteral("Всё"), 289900, 1000, 1000, 1000, 9000, 0),
                            makeEat(QStringLiteral("Ещё"), 9999, 65.5, 66, 80, 900, 0)});
    QApplication::processEvents();
    for (const char* row : {"groupHeader", "totalsRow"}) {
        QWidget* area = list.body->widget()->findChild<QWidget*>(QString::fromLatin1(row));
        ASSERT_NE(area, nullptr) << row;
        QList<QLabel*> cells;
        for (QLabel* label : area->findChildren<QLabel*>()) {
            // Only shown numbers count: titles do not start with a digit, and the count badge does
            // but is no column.
            if (label->isVisible() && label->objectName() != u"countBadge" && !label->text().isEmpty() &&
                label->text().at(0).isDigit())
                cells << label;
        }
        ASSERT_GE(cells.size(), 4) << row;
        // findChildren() follows the widget tree, not the screen, so the cells are put in order
        // from left to right; only then is the next one in the list the neighbour.
        std::sort(cells.begin(), cells.end(), [&](QLabel* a, QLabel* b) {
            return a->mapTo(area, QPoint()).x() < b->mapTo(area, QPoint()).x();
        });
        for (int i = 0; i < cells.size(); ++i) {
            QLabel* cell = cells.at(i);
            // A label cuts off text that is too wide without changing its text, so the drawn width
            // is compared with the room inside.
            const int needed = cell->fontMetrics().horizontalAdvance(cell->text());
            EXPECT_GE(cell->contentsRect().width(), needed) << row << " " << cell->text().toStdString();
            if (i + 1 < cells.size()) {
                // Cells may have different parents, so both edges are mapped into the row before
                // they are compared.
                const int right = cell->mapTo(area, QPoint(cell->width(), 0)).x();
                EXPECT_LE(right, cells.at(i + 1)->mapTo(area, QPoint()).x())
                    << row << ": " << cell->text().toStdString() << " runs into "
                    << cells.at(i + 1)->text().toStdString();
            }
        }
    }
}

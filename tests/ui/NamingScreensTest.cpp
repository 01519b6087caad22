// The ration and recipe screens name what they make through the Name Dialog itself: the menu
// opens it with the offered name, a taken name keeps it open with the refusal, a free one saves.
#include "TestSession.h"
#include "TypeText.h"
#include "core/app/DayArithmetic.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RuleTextEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/state/AppSession.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The last argument runs 0 to 4 and starts again, so entries(7) gives 0, 1, 2, 3, 4, 0, 1. The
// names differ by index, so no two entries are equal.
QList<Eat> entries(int n) {
    QList<Eat> list;
    for (int i = 0; i < n; ++i)
        list.append(makeEat(QStringLiteral("Продукт %1").arg(i), 100, 5, 2, 10, 80, i % 5));
    return list;
}

// A window with one list page of the session; the menus are built as the bar would build them.
template <typename Page>
struct Screen {
    // Declared before the window because members are destroyed in reverse order: the window
    // deletes its page, which was built on *s, while the session still exists.
    TestSession s;
    QWidget window;
    Page* page = nullptr;

    Screen() {
        // A set day keeps the offered names predictable: 9 January 2025 is what gives
        // "template-09-января-2025" and "recipes-09-января-2025" in the tests below.
        s->day.show(DayArithmetic::dayNumber(QDateTime(QDate(2025, 1, 9), QTime(12, 0))));
        window.resize(450, 800);
        page = new Page(*s, &window);
        page->resize(450, 800);
        window.show();
        // Qt gives keyboard focus only inside the active window, and the tests type into dialog
        // fields.
        QApplication::setActiveWindow(&window);
    }
    // Matches the whole text and triggers the action without showing the menu. A missing item is a
    // non-fatal failure, so the test goes on and its next dialog check fails as well.
    void choose(QMenu& menu, const char* text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == str(text)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text;
    }
    // The menu is built anew for each choice, so its items reflect the page's state at that
    // moment.
    void chooseInTabMenu(const char* text) {
        QMenu menu;
        page->buildTabMenu(&menu);
        choose(menu, text);
    }
    void chooseInItemMenu(int row, const char* text) {
        QMenu menu;
        page->buildRowMenu(&menu, row);
        choose(menu, text);
    }
    // Null when nothing is open, and also when the topmost overlay is some other kind of dialog.
    NameDialog* dialog() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window);
        return open.isEmpty() ? nullptr : qobject_cast<NameDialog*>(open.last());
    }
    // Types `name` over the offered one and presses «Сохранить»; the dialog's message line after.
    QString saveAs(const QString& name) {
        // Three outcomes can be told apart: "<no dialog>" when there was nothing to type into, the
        // refusal text when the dialog stayed open, and an empty string when it closed.
        NameDialog* named = dialog();
        if (!named)
            return QStringLiteral("<no dialog>");
        named->field()->selectAll();
        typeText(named->field(), name);
        QTest::mouseClick(named->saveButton(), Qt::LeftButton);
        // The dialog is looked up again because a successful save closes it, and `named` may no
        // longer be valid then.
        return dialog() ? dialog()->message() : QString();
    }
};

} // namespace

TEST(NamingScreens, RationsAreCreatedRenamedAndCopiedThroughTheDialog) {
    Screen<RationsListPage> screen;
    AppSession& session = *screen.s;
    session.buffer.setEntries(entries(7));

    screen.chooseInTabMenu("Создать рацион из Буфера");
    ASSERT_TRUE(screen.dialog());
    EXPECT_EQ(screen.dialog()->field()->toPlainText(), str("template-09-января-2025"));
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(screen.dialog());
    ASSERT_EQ(screen.page->rations().size(), 1);
    EXPECT_EQ(session.stores.rations.countEntries(screen.page->rations()[0].id), 7);
    EXPECT_EQ(StatusMessages::of(&screen.window)->currentText(), str("Сохранено 7 продуктов!"));

    // The day has not changed, so the same name would be offered again, and the first ration now
    // holds it. After the refusal the dialog stays open, and the next saveAs types into that same
    // dialog.
    screen.chooseInTabMenu("Создать рацион из Буфера");
    EXPECT_EQ(screen.saveAs(str("template-09-января-2025")),
              str("Шаблон с таким именем уже существует,\nУкажите другое название."));
    EXPECT_EQ(screen.saveAs(str("Будни")), QString());
    ASSERT_EQ(screen.page->rations().size(), 2);

    screen.chooseInItemMenu(0, "Переименовать");
    ASSERT_TRUE(screen.dialog());
    EXPECT_EQ(screen.dialog()->field()->toPlainText(), screen.page->rations()[0].name);
    // Renaming to the name of the other ration is refused, with a different text from the one used
    // on creation.
    EXPECT_EQ(screen.saveAs(screen.page->rations()[1].name),
              str("Такой шаблон уже существует,\nукажите другое название"));
    EXPECT_EQ(screen.saveAs(str("Выходные")), QString());

    screen.chooseInItemMenu(0, "Создать копию");
    EXPECT_EQ(screen.saveAs(str("Выходные")), str("Такой шаблон уже существует,\nукажите другое название"));
    EXPECT_EQ(screen.saveAs(str("Праздник")), QString());
    QStringList names;
    for (const TemplateName& ration : screen.page->rations())
        names.append(ration.name);
    // Sorted here so that the check does not depend on the order in which the page lists rations.
    names.sort();
    EXPECT_EQ(names, QStringList({str("Будни"), str("Выходные"), str("Праздник")}));
    // The rename must keep the entries and the copy must take them along, so all three rations
    // hold the seven from the Buffer.
    for (const TemplateName& ration : screen.page->rations())
        EXPECT_EQ(session.stores.rations.countEntries(ration.id), 7) << ration.name.toStdString();
}

TEST(NamingScreens, RecipesAreCreatedRenamedAndCopiedThroughTheDialog) {
    Screen<RecipesListPage> screen;
    RecipeStore& recipes = screen.s->stores.recipes;
    screen.s->buffer.setEntries(entries(3));
    const QString taken = str("Такой рецепт уже существует,\nукажите другое название");

    screen.chooseInTabMenu("Создать рецепт из Буфера");
    ASSERT_TRUE(screen.dialog());
    EXPECT_EQ(screen.dialog()->field()->toPlainText(), str("recipes-09-января-2025"));
    EXPECT_EQ(screen.saveAs(str("Суп")), QString());
    ASSERT_EQ(recipes.loadRecipes().size(), 1);
    // The id is kept to tell the original from its copy later, when names and row order have
    // changed. The size check above makes index 0 valid.
    const std::int64_t soup = *recipes.loadRecipes()[0].id;
    EXPECT_EQ(recipes.loadEntries(soup).size(), 3);

    screen.chooseInItemMenu(0, "Создать копию");
    ASSERT_TRUE(screen.dialog());
    // A copy is offered the name of its source, which is by definition taken, so saving it
    // unchanged is refused.
    EXPECT_EQ(screen.dialog()->field()->toPlainText(), str("Суп"));
    EXPECT_EQ(screen.saveAs(str("Суп")), taken);
    EXPECT_EQ(screen.saveAs(str("Щи")), QString());
    ASSERT_EQ(recipes.loadRecipes().size(), 2); // by name: Суп, Щи

    // Row 1 is the copy, Щи, because the list is in name order.
    screen.chooseInItemMenu(1, "Переименовать");
    EXPECT_EQ(screen.saveAs(str("Суп")), taken);
    EXPECT_EQ(screen.saveAs(str("Борщ")), QString());
    const QList<Name4> stored = recipes.loadRecipes();
    ASSERT_EQ(stored.size(), 2);
    // Борщ sorts before Суп, so the renamed copy moves from row 1 to row 0. The id check then
    // proves that the copy was renamed and not the original.
    EXPECT_EQ(stored[0].name, str("Борщ"));
    EXPECT_NE(stored[0].id, soup);
    EXPECT_EQ(recipes.loadEntries(*stored[0].id).size(), 3);
    EXPECT_EQ(recipes.loadEntries(soup).size(), 3);
}

#pragma once

#include "core/store/FollowedList.h"
#include "core/store/Name4.h"
#include "ui/widgets/ItemListPage.h"

#include <memory>
#include <optional>

class QVBoxLayout;
class WindowOverlay;

// The «Рецепты» tab: every recipe with its values per 100 g of the cooked dish. A tap opens the
// recipe; each row has its menu (to the Buffer, rename, copy, delete); the tab menu switches the
// view, creates recipes from a workbook or the Buffer and works on the recipes chosen in
// selection mode.
class RecipesListPage final : public ItemListPage {
    Q_OBJECT
public:
    explicit RecipesListPage(AppSession& session, QWidget* parent = nullptr);

    // Reloads the recipes.
    void rebuild();
    const QList<Name4>& recipes() const { return m_recipes; }

    void buildTabMenu(QMenu* menu);
    void buildRowMenu(QMenu* menu, int row) override;

    // What the rows and menus do, also for tests.
    void openRecipe(int row);
    void addRowToBuffer(int row);
    void renameRow(int row) override;
    void copyRow(int row);
    void deleteRow(int row) override;
    void createFromWorkbook();
    void createFromBuffer();
    void addSelectedToBuffer();
    void deleteSelected();

    // F2 on the focused row: its new name.
    bool renameInPage() override;

Q_SIGNALS:
    // A recipe to show, asked of whoever places it (beside the list, or over the window). With
    // no one connected the page shows it over the window itself.
    void detailRequested(WindowOverlay* detail);

protected:
    void openRow(int row) override { openRecipe(row); }
    QString spokenText(int row) const override;

private:
    QList<std::int64_t> flaggedIds() const;
    // One step, told with «Отменить»: the recipe's name when there is one, else their number.
    void deleteRecipes(const QList<std::int64_t>& ids, const QString& name);
    // "recipes-" and the shown day, the name a new recipe is offered.
    QString offeredName() const;

    AppSession& m_session;
    // The recipes as the file holds them, brought up to date from what changed.
    std::unique_ptr<FollowedList<Name4>> m_followed;
    QList<Name4> m_recipes;
    // The view the rows were last shown in (their figures), if shown.
    std::optional<bool> m_shownFullView;
    QVBoxLayout* m_columnHeader = nullptr;
};

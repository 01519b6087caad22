#pragma once

#include "core/store/Name4.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/KeyCommands.h"
#include "ui/kit/MenuButton.h"

#include <optional>

class AppSession;
class QLabel;
class QMenu;
class QToolButton;
class RecipeDetailBody;

// One recipe over the whole window: its ingredients, balance, values per 100 g of the cooked
// dish, cooked weight and description. Opened on a recipe's header, which it keeps: every
// rebuild reads the header again by its id, reloads the ingredients and stores the header with
// values recomputed from them, so the header always agrees with its ingredients. The title is the
// name the recipe was opened with. The back button (and Escape) closes it and refreshes the
// recipes tab. Its keys: an ingredient (Ctrl+F, Ctrl+N), the recipe as a workbook (Ctrl+E) and
// renamed (F2).
class RecipeDetailPage final : public FullPageOverlay, public KeyCommands {
    Q_OBJECT
public:
    RecipeDetailPage(QWidget* context, AppSession& session, const Name4& recipe);
    static RecipeDetailPage* open(QWidget* context, AppSession& session, const Name4& recipe);

    // The header as last read, and the title shown.
    const Name4& recipe() const { return m_recipe; }
    QString title() const;

    void rebuild();
    void back();
    RecipeDetailBody* body() const { return m_body; }
    QToolButton* menuButton() const { return m_menuButton; }
    // Opens the menu below its button (also what a click does).
    QMenu* openMenu();
    void buildMenu(QMenu* menu);
    // The Name Dialog for the recipe's new name.
    void rename();

    bool findInPage() override { return addToPage(); }
    bool addToPage() override;
    bool exportPage() override;
    bool renameInPage() override;

protected:
    void escapePressed() override { back(); }

private:
    QWidget* buildHeader(const QString& title);
    // The work of the cooked weight and description dialogs: the header stored with the change.
    void saveCookedWeight(double weight);
    void saveDescription(const QString& description);
    // The header as stored now; none (and told) if the recipe is gone.
    std::optional<Name4> storedHeader();

    AppSession& m_session;
    Name4 m_recipe;
    QLabel* m_title = nullptr;
    QWidget* m_counter = nullptr;
    MenuButton* m_menuButton = nullptr;
    RecipeDetailBody* m_body = nullptr;
};

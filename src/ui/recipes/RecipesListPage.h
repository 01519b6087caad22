#pragma once

#include <QWidget>

class AppBar;
class AppSession;
class QMenu;
class QScrollArea;
class QVBoxLayout;

// The «Рецепты» tab: every recipe with its values per 100 g of the cooked dish. A tap opens the
// recipe; in selection mode it flags the row instead. Each row has its item menu, the app bar the
// tab menu. Every rebuild reloads the list from the database.
class RecipesListPage final : public QWidget {
    Q_OBJECT
public:
    explicit RecipesListPage(AppSession& session, QWidget* parent = nullptr);

    void rebuild();
    AppBar* appBar() const { return m_appBar; }

    // The gestures, also for tests and keyboard users.
    void tapRow(int index);
    void setRowFlag(int index, bool flagged);
    QMenu* openItemMenu(int index);
    void buildItemMenu(QMenu* menu, int index);
    void buildTabMenu(QMenu* menu);

private:
    QWidget* buildRow(int index);
    void showRows(bool loaded);

    AppSession& m_session;
    AppBar* m_appBar = nullptr;
    QVBoxLayout* m_headerSlot = nullptr;
    QScrollArea* m_list = nullptr;
};

#pragma once

#include "core/nutrition/EntryRoute.h"
#include "core/store/Eat.h"
#include "ui/kit/ModalOverlay.h"

class AppSession;
class ContentScrollArea;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

// The frame both food entry dialogs share: the route's title with a close button, the content in
// a vertical scroll area, and "Сохранить". The dialog works on its own copy of the entry; saving
// stores it in the list its route names, expands its meal slot and refreshes that list. As wide
// as the window, at most 400.
class EntryDialog : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int maximumWidth = 400;
    // Right of the kcal column of the value rows.
    static constexpr int rightInset = 20;

    const Eat& entry() const { return m_entry; }
    QPushButton* saveButton() const { return m_save; }
    // The list the entry is saved into.
    ListMode mode() const { return m_route.mode; }

    // Stores the entry, expands its slot, refreshes its list and closes; an error of the store
    // is told in a message and keeps the dialog open.
    void save();

protected:
    EntryDialog(QWidget* context, AppSession& session, const EntryRoute& route, const Eat& entry);

    // The content below the header, filled by the dialogs and built again on every change.
    QWidget* content() const { return m_content; }
    QVBoxLayout* contentLayout() const { return m_contentLayout; }
    // Removes what the content holds; the scroll position stays.
    void clearContent();
    // Tells the scroll area that the content changed size.
    void contentChanged();

    // Parts of the content, added to `layout` of `parent`.
    static QLabel* addText(QVBoxLayout* layout, QWidget* parent, const QString& text, int pixelSize,
                           const QColor& color);
    static void addThinDivider(QVBoxLayout* layout, QWidget* parent);
    // The column header over the value rows ("Б: г.", "Ж: г.", "У: г." when `nutrients`).
    static void addColumnHeader(QVBoxLayout* layout, QWidget* parent, bool nutrients);
    // A row in the header's columns: the caller adds the three nutrient cells, then addKcal()
    // closes it with the kcal at the right.
    static QHBoxLayout* addValuesRow(QVBoxLayout* layout);
    static QLabel* addKcal(QHBoxLayout* row, QWidget* parent, double kcal);
    // "Время приема пищи" with the five meal slots, showing the entry's clock; choosing one
    // sets the clock. Not in recipe mode.
    QComboBox* addMealTimeField();
    // "В W г. продукта содержиться:" and "В 100 г. продукта содержиться:".
    QString portionCaption() const;
    static QString per100Caption();

    AppSession& m_session;
    Eat m_entry;

private:
    EntryRoute m_route;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    ContentScrollArea* m_scroll = nullptr;
    QPushButton* m_save = nullptr;
};

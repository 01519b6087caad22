#pragma once

#include "core/store/Eat.h"
#include "core/store/ProductStore.h"
#include "ui/kit/ModalOverlay.h"

#include <functional>

class AppSession;
class QPushButton;
class QVBoxLayout;

// Adds a product to the current catalogue table or changes one: the name and the protein, fat
// and carbohydrate per 100 g, each through the value dialog. The dialog works on a copy of the
// entry it is given; "Сохранить" writes the product as a new row in place of the old one (one
// transaction), hands the saved name to `saved` and closes. At most 400 wide.
class ProductEditor final : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int maximumWidth = 400;
    using Saved = std::function<void(const QString& name)>;

    ProductEditor(QWidget* context, AppSession& session, ProductStore::Table table, const Eat& entry,
                  Saved saved);
    static ProductEditor* open(QWidget* context, AppSession& session, ProductStore::Table table,
                               const Eat& entry, Saved saved);

    const Eat& entry() const { return m_entry; }
    QPushButton* saveButton() const { return m_save; }
    // Builds the content again from the working entry.
    void rebuild();
    // The value dialog on value index 0 (name) or 5..7 (per 100 g).
    void openValueDialog(int index);
    void save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* valueCell(int index, const QString& text, const QColor& color, int width);

    AppSession& m_session;
    ProductStore::Table m_table;
    Eat m_entry;
    Saved m_saved;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QPushButton* m_save = nullptr;
};

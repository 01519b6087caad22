#pragma once

#include "ui/kit/KeyCommands.h"

#include <QWidget>

class AppSession;
class BufferAppBar;
class EntryListBody;
class QMenu;

// The «Обмен» tab: the Buffer by meal slot with its totals, under its app bar with the Buffer
// menu. It follows the Buffer, the profile and the view on its own; every rebuild sorts the
// Buffer (an entry's id becomes its position) and shows it afresh, which clears the selection
// marks. Its keys: a food into the meal slot in use (Ctrl+F, Ctrl+N), the Buffer as a workbook
// (Ctrl+E).
class BufferTabPage final : public QWidget, public KeyCommands {
    Q_OBJECT
public:
    explicit BufferTabPage(AppSession& session, QWidget* parent = nullptr);

    void rebuild();
    EntryListBody* body() const { return m_body; }
    BufferAppBar* appBar() const { return m_appBar; }

    bool findInPage() override { return addToPage(); }
    bool addToPage() override;
    bool exportPage() override;

private:
    void buildMenu(QMenu* menu);

    AppSession& m_session;
    BufferAppBar* m_appBar = nullptr;
    EntryListBody* m_body = nullptr;
};

/*
 * Puts the app bar above the entry list and keeps the list in step with the Buffer, the profile
 * and the view. Their change signals go to one RefreshWhenShown object, whose callback is
 * rebuild(). The menu and the key commands work on the same session and list.
 */
#include "BufferTabPage.h"

#include "BufferAppBar.h"
#include "BufferMenu.h"
#include "ui/catalogue/EntryListActions.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/state/AppSession.h"

#include <QVBoxLayout>

BufferTabPage::BufferTabPage(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("bufferTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new BufferAppBar(
        session, [this](QMenu* menu) { buildMenu(menu); }, this);
    layout->addWidget(m_appBar);
    m_body = new EntryListBody(session, ListMode::Buffer, this);
    EntryListActions::attach(m_body, session);
    layout->addWidget(m_body, 1);
    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    connect(&session.buffer, &ExchangeBuffer::changed, refresh, &RefreshWhenShown::markChanged);
    connect(&session.profile, &ActiveProfile::changed, refresh, &RefreshWhenShown::markChanged);
    connect(&session.state, &AppState::viewChanged, refresh, &RefreshWhenShown::markChanged);
    // Marked once by hand, because none of the signals has come yet and the list still needs its
    // first filling.
    refresh->markChanged();
}

void BufferTabPage::rebuild() {
    // Shown in its order: an entry's id becomes its position, which its edits go by.
    m_session.buffer.sort();
    m_body->showEntries(m_session.buffer.entries());
}

void BufferTabPage::buildMenu(QMenu* menu) {
    BufferMenu::build(menu, m_session, *this);
}

bool BufferTabPage::addToPage() {
    return m_body->addToSlotInUse();
}

// Returns false for an empty Buffer, before anything is asked. True means that the export was
// begun, not that a file was written.
bool BufferTabPage::exportPage() {
    if (m_session.buffer.isEmpty())
        return false;
    BufferMenu::exportBuffer(m_session, this, false);
    return true;
}

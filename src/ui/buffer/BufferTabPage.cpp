#include "BufferTabPage.h"

#include "BufferAppBar.h"
#include "BufferMenu.h"
#include "core/buffer/BufferOperations.h"
#include "ui/app/AppSession.h"
#include "ui/nutrition/EntryListBody.h"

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
    layout->addWidget(m_body, 1);
    m_session.state.refreshBuffer = RefreshHook(this, &BufferTabPage::rebuild);
    rebuild();
}

void BufferTabPage::rebuild() {
    AppState& state = m_session.state;
    Buffer::sortBuffer(state.bufferEntries);
    m_body->showEntries(state.bufferEntries);
    m_appBar->refresh();
    AppState::call(state.keepBuffer);
}

void BufferTabPage::buildMenu(QMenu* menu) {
    BufferMenu::build(menu, m_session, *this);
}

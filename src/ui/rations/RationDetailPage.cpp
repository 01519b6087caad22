#include "RationDetailPage.h"

#include "RationDetailBody.h"
#include "core/buffer/BufferOperations.h"
#include "core/rations/RationOperations.h"
#include "ui/app/AppSession.h"
#include "ui/app/Divider.h"
#include "ui/app/Guarded.h"
#include "ui/app/Icons.h"
#include "ui/app/MenuItems.h"
#include "ui/app/QuestionDialog.h"
#include "ui/app/StatusMessages.h"
#include "ui/app/Theme.h"
#include "RationDaysDialog.h"
#include "core/shopping/PrintedPages.h"
#include "ui/shopping/PagePrinter.h"
#include "ui/widgets/DetailTitleBar.h"
#include "ui/widgets/NameDialogModes.h"

#include <QMenu>
#include <QVBoxLayout>

RationDetailPage::RationDetailPage(QWidget* context, AppSession& session)
    : FullPageOverlay(context), m_session(session) {
    setObjectName(QStringLiteral("rationDetail"));
    // What a screen reader calls the view: the ration it shows.
    setAccessibleName(QStringLiteral("Рацион питания: ") + session.state.currentRation.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const RefreshHook refresh(this, &RationDetailPage::rebuild);
    m_titleBar = new DetailTitleBar(session, QStringLiteral("Рацион питания :"),
                                    session.state.currentRation.name, refresh, this);
    m_titleBar->setMenuBuilder([this](QMenu* menu) { buildMenu(menu); });
    connect(m_titleBar, &DetailTitleBar::backClicked, this, &RationDetailPage::back);
    layout->addWidget(m_titleBar);
    layout->addWidget(Divider::make(this));
    m_body = new RationDetailBody(session, this);
    layout->addWidget(m_body, 1);
    session.state.refreshRationDetail = refresh;
    rebuild();
}

RationDetailPage* RationDetailPage::open(QWidget* context, AppSession& session) {
    auto* page = new RationDetailPage(context, session);
    page->WindowOverlay::open();
    return page;
}

void RationDetailPage::rebuild() {
    m_titleBar->update(); // the Buffer's count
    m_body->rebuild();
}

void RationDetailPage::back() {
    if (isClosed())
        return;
    AppState& state = m_session.state;
    bool stored = false;
    guarded(this, [&] {
        stored = Rations::storeTotals(m_session.stores.rations, state.currentRation, m_body->model());
    });
    if (stored)
        AppState::call(state.refreshRationsList);
    close();
}

void RationDetailPage::addToBuffer() {
    Buffer::copyAllToBuffer(m_session.state.bufferEntries, m_body->model());
    m_session.state.markAllTabsStale();
    rebuild();
}

void RationDetailPage::addBufferToRation() {
    AppState& state = m_session.state;
    const QString message = QStringLiteral("Вы действительно хотите добавить \n ") +
                            QString::number(state.bufferEntries.size()) +
                            QStringLiteral(" продуктов из буфура бмена ?");
    QuestionDialog::ask(this, QStringLiteral("Добавить в рацион"), message, [this](bool yes) {
        if (!yes)
            return;
        AppState& state = m_session.state;
        guarded(this, [&] {
            Rations::addBufferToRation(state.bufferEntries, state.currentRationId, m_session.stores.rations);
        });
        state.markAllTabsStale(); // the Buffer's entries changed
        rebuild();
    });
}

void RationDetailPage::exportEntries(bool plan) {
    AppState& state = m_session.state;
    if (m_body->model().copyAllToTransfer(state.transferEntries) == 0) {
        showStatusMessage(this, QStringLiteral("В рационе нет продуктов, \nэкспортировать нечего!"));
        return;
    }
    openExportDialog(this, m_session, plan ? QStringLiteral("diet-") : QStringLiteral("list-"),
                     plan ? QStringLiteral("Экспорт день в Excel")
                          : QStringLiteral("Экспорт день в Excel как Список"),
                     QStringLiteral("Наименование Excel файла без расширения:"),
                     plan ? NameDialogMode::exportPlan : NameDialogMode::exportList);
}

void RationDetailPage::buildMenu(QMenu* menu) {
    using MenuItems::Mark;
    AppState& state = m_session.state;
    const RefreshHook& refresh = state.refreshRationDetail;
    EntryListModel& model = m_body->model();

    MenuItems::addHeader(menu, Icons::Rations, state.currentRation.name, m_session, refresh);
    MenuItems::addDivider(menu);
    MenuItems::addViewSwitch(menu, state, refresh);
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Рацион добавить в Буфер"), true,
                              [this] { addToBuffer(); });
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Plus, Icons::Rations,
                              MenuItems::planColor(), QStringLiteral("Буфер добавить в рацион"),
                              !state.bufferEntries.isEmpty(), [this] { addBufferToRation(); });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::Workbook,
                              MenuItems::workbookColor(), QStringLiteral("Рацион в Excel"), true,
                              [this] { exportEntries(true); });
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::ListWorkbook,
                              MenuItems::workbookColor(), QStringLiteral("Рацион в Excel как список"), true,
                              [this] { exportEntries(false); });
    MenuItems::addDivider(menu);
    MenuItems::addIconItem(
        menu, state.entrySelectMode ? Icons::CheckBox : Icons::CheckBoxBlank, Theme::lightBlue,
        state.entrySelectMode ? QStringLiteral("Выбрать/Отменить") : QStringLiteral("Отменить/Выбрать"), true,
        [this] {
            m_session.state.entrySelectMode = !m_session.state.entrySelectMode;
            rebuild();
        });
    MenuItems::addTransferRow(menu, Icons::CheckBox, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Выбор добавить в Буфер"), true,
                              [this, &model] {
                                  Buffer::copyMarkedToBuffer(m_session.state.bufferEntries, model);
                                  m_session.state.markAllTabsStale();
                                  rebuild();
                              });
    MenuItems::addTransferRow(menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox,
                              MenuItems::deleteColor(), QStringLiteral("Удалить выбранное"), true,
                              [this, &model] {
                                  guarded(this, [&] { m_session.deleteMarkedEntries(model); });
                                  rebuild();
                              });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::Plan,
                              MenuItems::planColor(), QStringLiteral("На несколько дней…"), true, [this] {
                                  const AppState& s = m_session.state;
                                  RationDaysDialog::open(this, m_session, s.currentRationId, s.currentRation.name);
                              });
    MenuItems::addIconItem(menu, Icons::Print, MenuItems::planColor(), QStringLiteral("Печать…"), true,
                           [this, &model] {
                               const QString title =
                                   QStringLiteral("Рацион питания: ") + m_session.state.currentRation.name;
                               PagePrinter::print(this, title, PrintedPages::entryList(title, model.entries()));
                           });
}

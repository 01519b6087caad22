/*
 * Shows one ration as a full page: a title bar with a menu over the list of entries. The page
 * keeps the ration's header in m_ration, while the entries live in the model of m_body, from which
 * export, printing and the totals are taken. Changes to rations or to the view mark the page for a
 * rebuild, which reads both header and entries again. Leaving through back stores the current
 * totals before closing. The menu and the page commands end in the same methods, so both behave
 * alike.
 */
#include "RationDetailPage.h"

#include "RationDaysDialog.h"
#include "RationDetailBody.h"
#include "RationNameSaves.h"
#include "core/buffer/BufferOperations.h"
#include "core/rations/RationOperations.h"
#include "core/shopping/PrintedPages.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/DetailTitleBar.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LeftOutMessage.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/shopping/PagePrinter.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/MarkedEntries.h"
#include "ui/widgets/UndoMessage.h"
#include "ui/widgets/WorkbookExport.h"

#include <QMenu>
#include <QVBoxLayout>

RationDetailPage::RationDetailPage(QWidget* context, AppSession& session, const TemplateName& ration)
    : FullPageOverlay(context), m_session(session), m_ration(ration) {
    setObjectName(QStringLiteral("rationDetail"));
    // What a screen reader calls the view: the ration it shows.
    setAccessibleName(QStringLiteral("Рацион питания: ") + ration.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleBar = new DetailTitleBar(session.buffer, QStringLiteral("Рацион питания :"), ration.name, this);
    m_titleBar->setMenuBuilder([this](QMenu* menu) { buildMenu(menu); });
    connect(m_titleBar, &DetailTitleBar::backClicked, this, &RationDetailPage::back);
    layout->addWidget(m_titleBar);
    layout->addWidget(Divider::make(this));
    m_body = new RationDetailBody(session, ration.id, this);
    layout->addWidget(m_body, 1);
    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    connect(&session.changes, &DatabaseChanges::rationsChanged, refresh, &RefreshWhenShown::markChanged);
    connect(&session.state, &AppState::viewChanged, refresh, &RefreshWhenShown::markChanged);
    // The constructor doesn't load the entries itself. The first load is requested like the later
    // ones, through the refresh object, and so has to come after that object exists.
    refresh->markChanged();
}

RationDetailPage* RationDetailPage::open(QWidget* context, AppSession& session, const TemplateName& ration) {
    auto* page = new RationDetailPage(context, session, ration);
    page->WindowOverlay::open();
    return page;
}

void RationDetailPage::rebuild() {
    // The header as stored now: it may have been renamed elsewhere. Read with the entries; a
    // failure is told by the body.
    try {
        // An empty result leaves the page with the last header it knew. A stored one replaces
        // m_ration as a whole, since the menu, the printed title, the rename dialog and the stored
        // totals all take it from there.
        if (const std::optional<TemplateName> stored = m_session.stores.rations.loadRation(m_ration.id)) {
            m_ration = *stored;
            m_titleBar->setName(m_ration.name);
            setAccessibleName(QStringLiteral("Рацион питания: ") + m_ration.name);
        }
    } catch (const std::exception&) {
        // The body tries the file too, and shows what went wrong.
    }
    // Runs whether or not the header could be read.
    m_body->rebuild();
}

void RationDetailPage::back() {
    // A second call, for example from a quick double click, must not store the totals again.
    if (isClosed())
        return;
    // The list follows the stored totals on its own.
    guarded(this,
            [&] { Rations::storeTotals(m_session.stores.rations, m_ration, m_body->model().totals()); });
    close();
}

void RationDetailPage::addToBuffer() {
    // The copying is done inside editBuffer, which supplies the buffer's list; what it returns
    // goes on to showLeftOut.
    showLeftOut(this, m_session.editBuffer([&](QList<Eat>& buffer) {
        return Buffer::copyAllToBuffer(buffer, m_body->model().entries());
    }));
}

void RationDetailPage::addBufferToRation() {
    const QString message = QStringLiteral("Вы действительно хотите добавить \n ") +
                            QString::number(m_session.buffer.count()) +
                            QStringLiteral(" продуктов из буфура бмена ?");
    QuestionDialog::ask(this, QStringLiteral("Добавить в рацион"), message, [this](bool yes) {
        if (!yes)
            return;
        // Read after the user agreed and not before the question, so steps made while it was open
        // don't count as part of this addition.
        const std::uint64_t made = m_session.history.stepsMade();
        int added = 0;
        if (guarded(this, [&] { added = m_session.addBufferToRation(m_ration.id); }))
            UndoMessage::show(this, m_session.history, made,
                              QStringLiteral("Добавлено в рацион: ") + QString::number(added));
    });
}

// The flag picks the title, the file name prefix and the layout together: true gives "diet-" with
// Plan, false gives "list-" with List. The offered name is built from the session's current day,
// not from the ration's name.
void RationDetailPage::exportEntries(bool plan) {
    QList<Eat> entries;
    // Fills the list and tells how many entries it holds. With 0 the user gets a message and is
    // not asked for a file name.
    if (m_body->model().copyAllToTransfer(entries) == 0) {
        showStatusMessage(this, QStringLiteral("В рационе нет продуктов, \nэкспортировать нечего!"));
        return;
    }
    WorkbookExport::ask(this,
                        plan ? QStringLiteral("Экспорт день в Excel")
                             : QStringLiteral("Экспорт день в Excel как Список"),
                        QStringLiteral("Наименование Excel файла без расширения:"),
                        WorkbookExport::offeredName(plan ? QStringLiteral("diet-") : QStringLiteral("list-"),
                                                    m_session.day.number()),
                        plan ? WorkbookExport::Layout::Plan : WorkbookExport::Layout::List, entries);
}

// Texts, check marks and enabled states are read while the menu is being built, so they show the
// state at that moment. The handlers run later and reach the session and the model again when
// clicked.
void RationDetailPage::buildMenu(QMenu* menu) {
    using MenuItems::Mark;
    AppState& state = m_session.state;
    // Names the model owned by the body, not a local object, so the handlers below may use it
    // after this method has returned.
    EntryListModel& model = m_body->model();

    MenuItems::addHeader(menu, Icons::Rations, m_ration.name, m_session.buffer);
    MenuItems::addDivider(menu);
    MenuItems::addViewSwitch(menu, state.fullView(), [&state](bool full) { state.setFullView(full); });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Рацион добавить в Буфер"), true,
                              [this] { addToBuffer(); });
    // Disabled for an empty buffer, so the question in addBufferToRation isn't offered with
    // nothing to add.
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Plus, Icons::Rations,
                              MenuItems::planColor(), QStringLiteral("Буфер добавить в рацион"),
                              !m_session.buffer.isEmpty(), [this] { addBufferToRation(); });
    MenuItems::addDivider(menu);
    // Stays enabled for an empty ration; exportEntries answers that case with a message.
    QAction* toWorkbook = MenuItems::addTransferRow(
        menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::Workbook,
        MenuItems::workbookColor(), QStringLiteral("Рацион в Excel"), true, [this] { exportEntries(true); });
    MenuItems::showKeys(toWorkbook, CommandKeys::text(CommandKeys::Command::Export));
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::ListWorkbook,
                              MenuItems::workbookColor(), QStringLiteral("Рацион в Excel как список"), true,
                              [this] { exportEntries(false); });
    MenuItems::addDivider(menu);
    // The icon and the text follow the mode at building time, while the handler reads the mode
    // again and flips whatever it finds at the click.
    MenuItems::addIconItem(
        menu, state.entrySelectMode() ? Icons::CheckBox : Icons::CheckBoxBlank, Theme::lightBlue,
        state.entrySelectMode() ? QStringLiteral("Выбрать/Отменить") : QStringLiteral("Отменить/Выбрать"),
        true, [this] { m_session.state.setEntrySelectMode(!m_session.state.entrySelectMode()); });
    MenuItems::addTransferRow(menu, Icons::CheckBox, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Выбор добавить в Буфер"), true,
                              [this, &model] {
                                  m_session.editBuffer([&](QList<Eat>& buffer) {
                                      Buffer::appendToBuffer(buffer, model.selectedEntries());
                                  });
                              });
    MenuItems::addTransferRow(menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox,
                              MenuItems::deleteColor(), QStringLiteral("Удалить выбранное"), true,
                              [this, &model] { MarkedEntries::remove(m_session, model, this); });
    MenuItems::addDivider(menu);
    // Also offered for an empty ration: the dialog counts the stored entries itself and declines
    // when there are none.
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::Plan,
                              MenuItems::planColor(), QStringLiteral("На несколько дней…"), true, [this] {
                                  RationDaysDialog::open(this, m_session, m_ration.id, m_ration.name);
                              });
    QAction* printing = MenuItems::addIconItem(menu, Icons::Print, MenuItems::planColor(),
                                               QStringLiteral("Печать…"), true, [this] { print(); });
    MenuItems::showKeys(printing, CommandKeys::text(CommandKeys::Command::Print));
}

void RationDetailPage::print() {
    const QString title = QStringLiteral("Рацион питания: ") + m_ration.name;
    // Prints what the model holds now and doesn't read the database again.
    PagePrinter::print(this, PrintedPages::entryList(title, m_body->model().entries()));
}

// The page doesn't take over the new name here. m_ration, the title bar and the accessible name
// change in rebuild, from the stored header.
void RationDetailPage::rename() {
    NameDialog::ask(this, QStringLiteral("Изменить название рациона:\n") + m_ration.name,
                    QStringLiteral("Новое название рациона:"), m_ration.name,
                    RationNameSaves::rename(m_session, m_ration.id));
}

// Passes on the body's own answer, whereas the three commands below report true whatever comes of
// them.
bool RationDetailPage::addToPage() {
    return m_body->addToSlotInUse();
}

// Same as the menu's plan export. It returns true even when the ration is empty and only the
// message was shown.
bool RationDetailPage::exportPage() {
    exportEntries(true);
    return true;
}

bool RationDetailPage::printPage() {
    print();
    return true;
}

bool RationDetailPage::renameInPage() {
    rename();
    return true;
}

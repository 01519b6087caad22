/*
 * Fills the day's popup menu and carries out the actions its rows start. Each row gets its enabled
 * state while the menu is being built, but reads the session's data when it is triggered, so the
 * shown day, its entry list and the buffer are shared state rather than copies. Adding from the
 * buffer and deleting the whole day pass through a confirmation, then a guarded change, then a
 * message offering undo. Export and printing are also callable without the menu and therefore
 * check for an empty day themselves.
 */
#include "DayMenu.h"

#include "DayDiaryBody.h"
#include "core/app/DayArithmetic.h"
#include "core/buffer/BufferOperations.h"
#include "core/shopping/PrintedPages.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LeftOutMessage.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/shopping/PagePrinter.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/MarkedEntries.h"
#include "ui/widgets/UndoMessage.h"
#include "ui/widgets/WorkbookExport.h"

#include <QMenu>

namespace DayMenu {

namespace {

using MenuItems::Mark;

// Asks before adding the buffer's entries to the shown day. The count is taken when the question
// is put and captured by value, so the question and the message after it name the same number.
void bufferToDay(AppSession& session, QWidget* context) {
    const int n = static_cast<int>(session.buffer.entries().size());
    ConfirmDialog::confirm(
        context,
        QStringLiteral("Вы действительно хотите добавить \n ") + QString::number(n) +
            QStringLiteral(" продуктов из буфура обмена ?"),
        [&session, context, n] {
            // Taken before the insertion, so that it marks the history as it stood without this
            // change; read afterwards, it could no longer tell the two states apart. If the
            // guarded call fails, no message offers to undo it.
            const std::uint64_t made = session.history.stepsMade();
            if (guarded(context, [&] { session.insertIntoDay(); }))
                UndoMessage::show(context, session.history, made,
                                  QStringLiteral("Добавлено  ") + QString::number(n) +
                                      QStringLiteral(" продуктов \n из буфера обмена."));
        },
        QStringLiteral("Добавить"));
}

// Offers the day as a workbook: the Name Dialog on "plan-" or "list-" and the file stamp.
void offerWorkbook(AppSession& session, EntryListModel& day, QWidget* context, bool asList) {
    // The dialog gets a list of its own, filled here from the day. The number copied decides what
    // follows: at 0 the user is told there is nothing to export and no name is asked for.
    QList<Eat> entries;
    if (day.copyAllToTransfer(entries) == 0) {
        showStatusMessage(context, QStringLiteral("В текущем дне нет продуктов, \nэкспортировать нечего!"));
        return;
    }
    // The flag picks the title, the name prefix and the layout together. With asList true they are
    // the list title, "list-" and Layout::List; with false, the plain title, "plan-" and
    // Layout::Plan. All three must change together if a layout is added.
    WorkbookExport::ask(
        context,
        asList ? QStringLiteral("Экспорт день в Excel как Список") : QStringLiteral("Экспорт день в Excel"),
        QStringLiteral("Наименование Excel файла без расширения:"),
        WorkbookExport::offeredName(asList ? QStringLiteral("list-") : QStringLiteral("plan-"),
                                    session.day.number()),
        asList ? WorkbookExport::Layout::List : WorkbookExport::Layout::Plan, entries);
}

} // namespace

bool exportDay(AppSession& session, DayDiaryBody& body, bool asList) {
    // Repeats the condition that disables the menu rows, because PlanTabPage::exportPage calls in
    // here without going through the menu.
    if (body.dayEntries().count() < 1)
        return false;
    offerWorkbook(session, body.dayEntries(), body.window(), asList);
    return true;
}

bool printDay(AppSession& session, DayDiaryBody& body) {
    if (body.dayEntries().count() < 1)
        return false;
    // The title comes from the session's day and the rows from the body's model, so both have to
    // stand for the same day when this runs.
    PagePrinter::print(body.window(), PrintedPages::entryList(PrintedPages::dayTitle(session.day.number()),
                                                              body.dayEntries().entries()));
    return true;
}

// The actions keep references to the session, its state, the body and its model, and a plain
// pointer to the window, so all of these must outlive the menu. hasEntries and selection are
// worked out once here; a menu kept open through a change of the day would show outdated enabled
// states.
void build(QMenu* menu, AppSession& session, DayDiaryBody& body) {
    AppState& state = session.state;
    EntryListModel& day = body.dayEntries();
    const bool hasEntries = day.count() >= 1;
    // Marks count only while select mode is on. Entries still marked after the mode is switched
    // off leave both selection rows disabled.
    const bool selection = state.entrySelectMode() && day.anySelected();
    QWidget* context = body.window();

    MenuItems::addHeader(menu, Icons::Plan,
                         QStringLiteral("План питаниая\n") + DayArithmetic::dayTitle(session.day.number()),
                         session.buffer);
    MenuItems::addDivider(menu);
    MenuItems::addViewSwitch(menu, state.fullView(), [&state](bool full) { state.setFullView(full); });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Plus, Icons::Plan,
                              MenuItems::planColor(), QStringLiteral("Буфер в День"),
                              !session.buffer.isEmpty(),
                              [&session, context] { bufferToDay(session, context); });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Plan, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("День в Буфер"), hasEntries,
                              [&session, &day, context] {
                                  // The copying runs inside editBuffer, which hands the buffer to
                                  // the lambda and passes its result on to showLeftOut. Changes to
                                  // the buffer from this menu go through editBuffer and not to the
                                  // list directly.
                                  showLeftOut(context, session.editBuffer([&](QList<Eat>& buffer) {
                                      return Buffer::copyAllToBuffer(buffer, day.entries());
                                  }));
                              });
    QAction* toWorkbook = MenuItems::addTransferRow(
        menu, Icons::Plan, MenuItems::planColor(), Mark::Arrow, Icons::Workbook, MenuItems::workbookColor(),
        QStringLiteral("День в Excel"), hasEntries, [&session, &body] { exportDay(session, body, false); });
    MenuItems::showKeys(toWorkbook, CommandKeys::text(CommandKeys::Command::Export));
    MenuItems::addTransferRow(menu, Icons::Plan, MenuItems::planColor(), Mark::Arrow, Icons::Workbook,
                              MenuItems::workbookColor(), QStringLiteral("День в Excel как Список"),
                              hasEntries, [&session, &body] { exportDay(session, body, true); });
    MenuItems::addDivider(menu);
    // The icon and caption show the mode as it is at building, while the action reads the mode
    // again and flips it, so the same row switches selecting both on and off.
    MenuItems::addIconItem(
        menu, state.entrySelectMode() ? Icons::CheckBox : Icons::CheckBoxBlank, Theme::lightBlue,
        state.entrySelectMode() ? QStringLiteral("Выбрать/Отменить") : QStringLiteral("Отменить/Выбрать"),
        hasEntries, [&state] { state.setEntrySelectMode(!state.entrySelectMode()); });
    MenuItems::addTransferRow(menu, Icons::CheckBox, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Выбор добавить в Буфер"), selection,
                              [&session, &day] {
                                  session.editBuffer([&](QList<Eat>& buffer) {
                                      Buffer::appendToBuffer(buffer, day.selectedEntries());
                                  });
                              });
    MenuItems::addTransferRow(menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox,
                              MenuItems::deleteColor(), QStringLiteral("Удалить выбранное"), selection,
                              [&session, &day, context] { MarkedEntries::remove(session, day, context); });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(
        menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::Plan, MenuItems::deleteColor(),
        QStringLiteral("Удалить все за день"), hasEntries, [&session, context] {
            ConfirmDialog::confirm(
                context, QStringLiteral("Вы действительно хотите удалить \nвсе съеденное за этот день?"),
                [&session, context] {
                    // The same order as in bufferToDay: the history mark first, then the guarded
                    // change, then the message. The deleted count comes from the call itself, and
                    // the day number is read when the user confirms, not when the menu is built.
                    const std::uint64_t made = session.history.stepsMade();
                    int deleted = 0;
                    if (guarded(context, [&] { deleted = session.deleteDayEntries(session.day.number()); }))
                        UndoMessage::show(context, session.history, made,
                                          QStringLiteral("Удалено продуктов: ") + QString::number(deleted));
                });
        });
    MenuItems::addDivider(menu);
    QAction* print =
        MenuItems::addIconItem(menu, Icons::Print, MenuItems::planColor(), QStringLiteral("Печать…"),
                               hasEntries, [&session, &body] { printDay(session, body); });
    MenuItems::showKeys(print, CommandKeys::text(CommandKeys::Command::Print));
}

} // namespace DayMenu

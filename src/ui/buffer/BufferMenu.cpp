/*
 * Builds the popup menu of the Buffer's tab and does the work behind its items. build() reads the
 * session and the page's list model at the moment of opening, and the items it adds either flip
 * the shared view and selection state or call the actions here. The actions that change the Buffer
 * do so through the session and read the history's step count first, to hand it to the undo
 * message afterwards. Export works on a copy of the entries, after sorting the Buffer itself.
 */
#include "BufferMenu.h"

#include "BufferTabPage.h"
#include "core/buffer/BufferOperations.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/MarkedEntries.h"
#include "ui/widgets/UndoMessage.h"
#include "ui/widgets/WorkbookExport.h"
#include "ui/widgets/WorkbookPicker.h"

#include <QMenu>
#include <QPointer>

namespace BufferMenu {

namespace {

using MenuItems::Mark;

// The clearing sits in the callback handed to the dialog, so choosing the menu item changes
// nothing by itself. `context` is captured as a plain pointer and has to be alive still when the
// callback runs.
void clearBuffer(AppSession& session, QWidget* context) {
    ConfirmDialog::confirm(
        context, QStringLiteral("Вы действительно хотите удалить \nвсе из буфера обмена?"),
        [&session, context] {
            // Read before the clearing: the undo message needs the count as it stood without this
            // change.
            const std::uint64_t made = session.history.stepsMade();
            session.clearBuffer();
            UndoMessage::show(context, session.history, made, QStringLiteral("Буфер очищен"));
        },
        QStringLiteral("Очистиь буфер обмена."));
}

} // namespace

// Sorts the Buffer in place, as the tab does before it shows the entries, so both have the same
// order. `asList` chooses between the two workbook layouts.
void exportBuffer(AppSession& session, QWidget* context, bool asList) {
    session.buffer.sort();
    QList<Eat> entries;
    // The test is on what was copied for the export. With nothing copied the user gets a message
    // and is not asked for a file name.
    if (Buffer::copyBufferToTransfer(session.buffer.entries(), entries) == 0) {
        showNothingToSave(context);
        return;
    }
    // `asList` decides the title, the name's prefix and the layout together: true gives "list-"
    // with Layout::List, false gives "plan-" with Layout::Plan. They have to stay in step, or a
    // file would be offered under the other layout's name.
    WorkbookExport::ask(context,
                        asList ? QStringLiteral("Экспорт буфера в Excel как список")
                               : QStringLiteral("Экспорт буфера в Excel как план"),
                        QStringLiteral("Название Excel файла без расширения:"),
                        WorkbookExport::offeredName(
                            asList ? QStringLiteral("list-") : QStringLiteral("plan-"), session.day.number()),
                        asList ? WorkbookExport::Layout::List : WorkbookExport::Layout::Plan, entries);
}

// Adds to what the Buffer holds and replaces nothing. The work is done in the picker's callback,
// once there is a read result.
void importWorkbook(AppSession& session, QWidget* context) {
    WorkbookPicker::pickEntries(context, [&session, context](const Workbook::ReadResult& read) {
        const std::uint64_t made = session.history.stepsMade();
        // Appending and sorting share one editBuffer call, so the new entries are in their places
        // when the edit ends.
        session.editBuffer([&](QList<Eat>& buffer) {
            Buffer::appendToBuffer(buffer, read.entries);
            Buffer::sortBuffer(buffer);
        });
        // The number told is that of the entries read, not the size of the Buffer: 5 read into a
        // Buffer of 3 gives "5".
        UndoMessage::show(context, session.history, made,
                          QStringLiteral("Добавлено в буфер: ") + QString::number(read.entries.size()));
    });
}

void askCalorieFit(AppSession& session, BufferTabPage& page) {
    // The limit is read when the question is asked and serves its text; the fit below is not given
    // this value.
    const QString limit = QString::number(session.profile.get().limitCalo);
    // The page can be destroyed while the question is open. The QPointer is then null and the
    // answer is dropped, where a plain reference would dangle.
    QPointer<BufferTabPage> shown(&page);
    QuestionDialog::ask(page.window(), QStringLiteral("Коррекция веса продуктов"),
                        QStringLiteral("Изменить вес продуктов для соответствия калорий дневного рациона \n"
                                       "лимиту калорий ( ") +
                            limit + QStringLiteral(" )?"),
                        [&session, shown](bool yes) {
                            if (!yes || !shown)
                                return;
                            const std::uint64_t made = session.history.stepsMade();
                            // The marks are read when the answer comes, not when the question was
                            // asked, so the fit goes by the selection of that later moment.
                            const CalorieFitResult result =
                                session.calorieFit(shown->body()->model().selectedEntries(),
                                                   shown->body()->model().unselectedEntries());
                            // A refused fit shows its reason in place of the undo message.
                            if (result.refused())
                                showStatusMessage(shown, result.reason);
                            else
                                UndoMessage::show(shown, session.history, made,
                                                  QStringLiteral("Вес продуктов подогнан под лимит калорий"));
                        });
}

void build(QMenu* menu, AppSession& session, BufferTabPage& page) {
    AppState& state = session.state;
    // Taken once for this opening. It enables clearing and both exports, which have nothing to
    // work on in an empty Buffer.
    const bool hasEntries = !session.buffer.isEmpty();
    EntryListModel& model = page.body()->model();
    // Clearing, export and removal get the window as their context, while the import below gets
    // the page itself.
    QWidget* context = page.window();

    MenuItems::addHeader(menu, Icons::BufferAppBar, QStringLiteral("Буфер обмена"), session.buffer,
                         Theme::amber);
    MenuItems::addDivider(menu);
    MenuItems::addIconItem(menu, Icons::Delete, MenuItems::deleteColor(), QStringLiteral("Очистить"),
                           hasEntries, [&session, context] { clearBuffer(session, context); });
    MenuItems::addDivider(menu);
    MenuItems::addViewSwitch(menu, state.fullView(), [&state](bool full) { state.setFullView(full); });
    MenuItems::addDivider(menu);
    QAction* toWorkbook =
        MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Arrow, Icons::Workbook,
                                  MenuItems::workbookColor(), QStringLiteral("Буфер в Excel как План"),
                                  hasEntries, [&session, context] { exportBuffer(session, context, false); });
    MenuItems::showKeys(toWorkbook, CommandKeys::text(CommandKeys::Command::Export));
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Arrow, Icons::ListWorkbook,
                              MenuItems::workbookColor(), QStringLiteral("Буфер в Excel как Список"),
                              hasEntries, [&session, context] { exportBuffer(session, context, true); });
    MenuItems::addDivider(menu);
    // Enabled even when the Buffer is empty, since an import can be what fills it.
    MenuItems::addTransferRow(menu, Icons::Workbook, MenuItems::workbookColor(), Mark::Arrow, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Дбавить из Excel"), true,
                              [&session, &page] { importWorkbook(session, &page); });
    MenuItems::addDivider(menu);
    MenuItems::addIconItem(
        menu, Icons::Calculate, Theme::lightBlue,
        QStringLiteral("Коррекция веса продуктов под лимит калорий ( ") +
            QString::number(session.profile.get().limitCalo) + QStringLiteral(" )"),
        true, [&session, &page] { askCalorieFit(session, page); }, 24, 12);
    MenuItems::addDivider(menu);
    // Icon and text show the mode as it was when the menu was built. The action reads the mode
    // again when it is triggered, so it flips whatever holds then.
    MenuItems::addIconItem(menu, state.entrySelectMode() ? Icons::CheckBox : Icons::CheckBoxBlank,
                           state.entrySelectMode() ? Theme::lightBlue : Theme::textDim,
                           state.entrySelectMode() ? QStringLiteral("Выбрать/Отменить")
                                                   : QStringLiteral("Отменить/Выбрать"),
                           true, [&state] { state.setEntrySelectMode(!state.entrySelectMode()); });
    // Needs both the selection mode and a marked entry: with the mode off, marks still held by the
    // model do not enable it.
    MenuItems::addTransferRow(
        menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox, MenuItems::deleteColor(),
        QStringLiteral("Удалить выбранное"), state.entrySelectMode() && model.anySelected(),
        [&session, &model, context] { MarkedEntries::remove(session, model, context); });
    MenuItems::addDivider(menu);
}

} // namespace BufferMenu

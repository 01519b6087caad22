/*
 * Shows the stored rations as a list and carries out what the rows, menus and keys ask for.
 * rebuild follows the store through m_followed, copies its rows into m_rations and passes them on
 * as list items, so a row number is an index into m_rations. The actions turn that row into a
 * ration id or its entries, and dialogs are given those instead of the row. Database work runs
 * inside guarded, which stops the action after a throw. The actions don't call rebuild themselves:
 * rationsChanged marks the page, and the refresh helper runs it.
 */
#include "RationsListPage.h"

#include "RationDaysDialog.h"
#include "RationDetailPage.h"
#include "RationNameSaves.h"
#include "core/app/DayArithmetic.h"
#include "core/buffer/BufferOperations.h"
#include "core/rations/RationOperations.h"
#include "core/shopping/PrintedPages.h"
#include "ui/backup/BackupActions.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LeftOutMessage.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/shopping/PagePrinter.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/UndoMessage.h"
#include "ui/widgets/WorkbookExport.h"
#include "ui/widgets/WorkbookPicker.h"

#include <QLocale>
#include <QMenu>
#include <QMetaMethod>

#include <optional>
#include <utility>

namespace {

const QString pageTitle = QStringLiteral("Рационы питания");

// The row as a screen reader reads it: the figures with their units.
QString spokenRow(const TemplateName& ration) {
    // The kcal and balance texts are stored strings that may be blank, and a blank one is left out
    // along with its unit. For example, "Лето" with " 1850 " and "20/30/50" is read as "Лето, 1850
    // ккал, баланс БЖУ в %: 20/30/50", and with both blank as just "Лето".
    QString spoken = ration.name;
    if (!ration.calo.trimmed().isEmpty())
        spoken += QStringLiteral(", ") + ration.calo.trimmed() + QStringLiteral(" ккал");
    if (!ration.ratio.trimmed().isEmpty())
        spoken += QStringLiteral(", баланс БЖУ в %: ") + ration.ratio.trimmed();
    return spoken;
}

} // namespace

RationsListPage::RationsListPage(AppSession& session, QWidget* parent)
    : ItemListPage(session, Icons::Rations, pageTitle, parent), m_session(session) {
    setObjectName(QStringLiteral("rationsTab"));
    setEmptyText(QStringLiteral("Рационов пока нет"));
    // The menu is filled by a builder, so buildTabMenu reads the Buffer and the selection when it
    // is called, not when the page is made.
    appBar()->setMenuBuilder([this](QMenu* menu) { buildTabMenu(menu); });
    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    connect(&session.changes, &DatabaseChanges::rationsChanged, refresh, &RefreshWhenShown::markChanged);
    // Nothing has been loaded yet, so the page starts out marked as changed and its first filling
    // takes the same path as later ones.
    refresh->markChanged();
}

// Brings the list up to date in one of two ways. The first run, or an update marked anew, replaces
// all the items; any other update touches just the rows named in its edits, which leaves the rest
// of the list as it is.
void RationsListPage::rebuild() {
    // Read before followRations sets m_followed below. Read after it, the first run would look
    // like a later one and could try to apply edits to a list that was never filled.
    const bool shown = m_followed != nullptr;
    if (!shown)
        showLoading();
    ListUpdate update;
    if (!guarded(this, [&] {
            // Created on the first run and kept afterwards. If followRations throws, the pointer
            // stays null and the next rebuild tries again from the start.
            if (!m_followed)
                m_followed = m_session.stores.rations.followRations();
            update = m_followed->update();
        })) {
        showLoading();
        return; // the list stays at its loading text, as when the query never completes
    }
    // Must come before showEdits and showItems: itemOf takes an edited row's texts from m_rations,
    // and the row actions look up their ids there.
    m_rations = m_followed->rows();
    const auto itemOf = [](const TemplateName& ration) {
        return Item{ration.name, ration.calo, ration.ratio, {}, {}, ration.id};
    };
    if (shown && !update.anew) {
        showEdits(update.edits, [&](int row) { return itemOf(m_rations.at(row)); });
        return;
    }
    QList<Item> items;
    items.reserve(m_rations.size());
    for (const TemplateName& ration : m_rations)
        items.append(itemOf(ration));
    showItems(items);
}

// A row outside the list gives an empty text rather than an index out of range.
QString RationsListPage::spokenText(int row) const {
    return row >= 0 && row < m_rations.size() ? spokenRow(m_rations[row]) : QString();
}

// Opens the ration of a row, and ignores a row that is no longer in the list. The page gets the
// TemplateName from m_rations, so no query is needed here.
void RationsListPage::openRation(int row) {
    if (row < 0 || row >= m_rations.size())
        return;
    // The flag lives in the state shared by the whole session, so it is cleared before the detail
    // page is built; otherwise a selection mode left on elsewhere would still be set for this
    // ration.
    m_session.state.setEntrySelectMode(false);
    auto* detail = new RationDetailPage(this, m_session, m_rations[row]);
    detailMade(detail, m_rations[row].id);
    // Exactly one side places the page: whoever is connected to detailRequested, or this branch
    // when nobody is. Emitting with no receiver would leave a page that nobody shows.
    if (isSignalConnected(QMetaMethod::fromSignal(&RationsListPage::detailRequested)))
        Q_EMIT detailRequested(detail);
    else
        detail->WindowOverlay::open();
}

// Adds the row's entries to the Buffer and passes the result of the edit to showLeftOut. The row
// is used as an index without a check, here and in the other row actions below, so callers must
// pass one that is in the list.
void RationsListPage::addRowToBuffer(int row) {
    guarded(this, [&] {
        showLeftOut(this, m_session.editBuffer([&](QList<Eat>& buffer) {
            return Rations::addToBuffer(buffer, m_rations[row].id, m_session.stores.rations);
        }));
    });
}

// Exports one ration as a plan or as a plain list. The flag selects the dialog title, the file
// name prefix and the layout together, while the entries are the same for both.
void RationsListPage::exportRow(int row, bool plan) {
    // The row's own ration, whichever was opened last.
    QList<Eat> entries;
    // Loaded before the name is asked for, so a failed read or an empty ration ends here and no
    // file name dialog appears.
    if (!guarded(this, [&] { entries = m_session.stores.rations.loadEntries(m_rations[row].id); }))
        return;
    if (entries.isEmpty()) {
        showStatusMessage(this, plan ? QStringLiteral("В Рационе нет продуктов, \nэкспортировать нечего!")
                                     : QStringLiteral("В рационе нет продуктов, \nэкспортировать нечего!"));
        return;
    }
    WorkbookExport::ask(this,
                        plan ? QStringLiteral("Экспорт рациона в Excel")
                             : QStringLiteral("Экспорт рациона в Excel как Список"),
                        QStringLiteral("Наименование Excel файла без расширения:"),
                        WorkbookExport::offeredName(plan ? QStringLiteral("diet-") : QStringLiteral("list-"),
                                                    m_session.day.number()),
                        plan ? WorkbookExport::Layout::Plan : WorkbookExport::Layout::List, entries);
}

// The current name is both shown in the title and offered in the field. The reference into
// m_rations is used only while the dialog is being set up; the save holds the id, so a rebuild in
// the meantime cannot point it at another ration.
void RationsListPage::renameRow(int row) {
    const TemplateName& ration = m_rations[row];
    NameDialog::ask(this, QStringLiteral("Изменить название рациона:\n") + ration.name,
                    QStringLiteral("Новое название рациона:"), ration.name,
                    RationNameSaves::rename(m_session, ration.id));
}

// Works like renameRow, but the save makes a new ration. The field starts with the original's
// name, which the user is expected to change.
void RationsListPage::copyRow(int row) {
    const TemplateName& ration = m_rations[row];
    NameDialog::ask(this, QStringLiteral("Создать копию рациона:\n") + ration.name,
                    QStringLiteral("Название копии рациона:"), ration.name,
                    RationNameSaves::copy(m_session, ration.id));
}

void RationsListPage::deleteRow(int row) {
    // The id and the name are copied out before the question is asked. The answer comes later,
    // when the same row number may stand for another ration.
    const std::int64_t id = m_rations[row].id;
    ConfirmDialog::confirm(this,
                           QStringLiteral("Вы действительно хотите удалить рацион\n\n") + m_rations[row].name,
                           [this, id, name = m_rations[row].name] { deleteRations({id}, name); });
}

// Two steps joined by callbacks: the picker reads the workbook, then the Name Dialog asks for a
// name. The entries are copied into the save, and no ration is created until a name is accepted.
void RationsListPage::createFromWorkbook() {
    WorkbookPicker::pickEntries(this, [this](const Workbook::ReadResult& read) {
        // Each entry keeps the meal slot it was read with; the ration is offered the file's name.
        NameDialog::ask(this, QStringLiteral("Создать рацион из Excel"),
                        QStringLiteral("Наименование рациона:"), read.pickedFileName,
                        RationNameSaves::create(m_session, read.entries));
    });
}

void RationsListPage::createFromBuffer() {
    QList<Eat> entries;
    // The count of copied entries also serves as the check for an empty Buffer. The ration is made
    // from this copy, so later changes to the Buffer do not alter what gets saved.
    if (Buffer::copyBufferToTransfer(m_session.buffer.entries(), entries) == 0) {
        showStatusMessage(this, QStringLiteral("В буфере ничего нет!"));
        return;
    }
    // The offered name is "template-" and the session's day written as day, month in words and
    // year. The Russian locale is given explicitly so that the month name does not depend on the
    // system's language.
    const QString offered =
        QStringLiteral("template-") +
        QLocale(QLocale::Russian)
            .toString(DayArithmetic::calendarDate(m_session.day.number()), QStringLiteral("dd-MMMM-yyyy"));
    // The list is moved because it is not needed here again; the save owns it from now on.
    NameDialog::ask(this, QStringLiteral("Создать рацион из Буфера"), QStringLiteral("Наименование рацион:"),
                    offered, RationNameSaves::create(m_session, std::move(entries)));
}

void RationsListPage::addSelectedToBuffer() {
    QList<std::int64_t> ids;
    // Flagged rows are turned into ids first, and with none flagged the Buffer is not touched.
    for (int row : flaggedRows())
        ids.append(m_rations[row].id);
    if (ids.isEmpty())
        return;
    guarded(this, [&] {
        // All the chosen rations go in through a single editBuffer call, so the Buffer is edited
        // once and not once per ration.
        m_session.editBuffer(
            [&](QList<Eat>& buffer) { Rations::addAllToBuffer(buffer, ids, m_session.stores.rations); });
    });
    setSelectionMode(false);
}

void RationsListPage::deleteSelected() {
    const QList<int> rows = flaggedRows();
    if (rows.isEmpty())
        return;
    QList<std::int64_t> ids;
    for (int row : rows)
        ids.append(m_rations[row].id);
    // Selection mode ends only after the ids have been gathered from the flagged rows. The
    // deletion below works from these ids and does not need the rows or flags any more.
    setSelectionMode(false);
    // Many at once: an automatic copy first.
    BackupActions::copyFirst(this, m_session, [this, ids] { deleteRations(ids, QString()); });
}

void RationsListPage::deleteRations(const QList<std::int64_t>& ids, const QString& name) {
    // Taken before the deletion, so that UndoMessage can tell from the history what has been added
    // since. After a throw no message offers an undo.
    const std::uint64_t made = m_session.history.stepsMade();
    if (guarded(this, [&] { m_session.deleteRations(ids); }))
        UndoMessage::show(this, m_session.history, made,
                          ids.size() == 1 && !name.isEmpty()
                              ? QStringLiteral("Удалено: ") + name
                              : QStringLiteral("Удалено рационов: ") + QString::number(ids.size()));
}

void RationsListPage::buildTabMenu(QMenu* menu) {
    using MenuItems::Mark;
    // Both parts are needed: the two rows that act on a selection are enabled only in selection
    // mode with at least one ration flagged.
    const bool chosen = selectionMode() && anyFlagged();
    MenuItems::addHeader(menu, Icons::Rations, pageTitle, m_session.buffer);
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Workbook, MenuItems::workbookColor(), Mark::Arrow, Icons::Rations,
                              MenuItems::planColor(), QStringLiteral("Создать рацион из Excel"), true,
                              [this] { createFromWorkbook(); });
    // Enabled only when the Buffer has something in it; createFromBuffer still checks for itself,
    // since it can also be called directly.
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Arrow, Icons::Rations,
                              MenuItems::planColor(), QStringLiteral("Создать рацион из Буфера"),
                              !m_session.buffer.isEmpty(), [this] { createFromBuffer(); });
    MenuItems::addDivider(menu);
    addSelectionToggle(menu);
    MenuItems::addTransferRow(menu, Icons::CheckBox, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Выбор добавить в Буфер"), chosen,
                              [this] { addSelectedToBuffer(); });
    MenuItems::addTransferRow(menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox,
                              MenuItems::deleteColor(), QStringLiteral("Удалить выбранное"), chosen,
                              [this] { deleteSelected(); });
}

// Builds the menu of one row. The actions capture the row number and look the ration up when they
// are triggered, so the list must not be reordered between building the menu and the click.
void RationsListPage::buildRowMenu(QMenu* menu, int row) {
    using MenuItems::Mark;
    const QString name = m_rations[row].name;
    // Serves as the menu's heading: it shows the ration's name, and its action does nothing.
    MenuItems::addIconItem(
        menu, Icons::Rations, Theme::lightBlue, name, true, [] {}, 24, 16);
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Добавить к Буферу"), true,
                              [this, row] { addRowToBuffer(row); });
    QAction* toWorkbook =
        MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::Workbook,
                                  MenuItems::workbookColor(), QStringLiteral("Рацион в Excel"), true,
                                  [this, row] { exportRow(row, true); });
    // The key is shown on the plan export and not on the list export below, because exportPage
    // calls exportRow with plan set to true.
    MenuItems::showKeys(toWorkbook, CommandKeys::text(CommandKeys::Command::Export));
    MenuItems::addTransferRow(menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::ListWorkbook,
                              MenuItems::workbookColor(), QStringLiteral("Рацион в Excel как Список"), true,
                              [this, row] { exportRow(row, false); });
    MenuItems::addDivider(menu);
    QAction* rename =
        MenuItems::addIconItem(menu, Icons::Edit, Theme::lightBlue, QStringLiteral("Переименовать"), true,
                               [this, row] { renameRow(row); });
    MenuItems::showKeys(rename, CommandKeys::text(CommandKeys::Command::Rename));
    MenuItems::addIconItem(menu, Icons::Rations, Theme::lightBlue, QStringLiteral("Создать копию"), true,
                           [this, row] { copyRow(row); });
    QAction* remove =
        MenuItems::addIconItem(menu, Icons::Delete, MenuItems::deleteColor(), QStringLiteral("Удалить"), true,
                               [this, row] { deleteRow(row); });
    MenuItems::showKeys(remove, CommandKeys::text(CommandKeys::Command::Delete));
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(
        menu, Icons::Rations, MenuItems::planColor(), Mark::Arrow, Icons::Plan, MenuItems::planColor(),
        QStringLiteral("На несколько дней…"), true,
        [this, row] { RationDaysDialog::open(this, m_session, m_rations[row].id, m_rations[row].name); });
    QAction* print = MenuItems::addIconItem(menu, Icons::Print, MenuItems::planColor(),
                                            QStringLiteral("Печать…"), true, [this, row] { printRow(row); });
    MenuItems::showKeys(print, CommandKeys::text(CommandKeys::Command::Print));
}

// Reads the entries from the store, as exportRow does, and gives them to the printer under a title
// with the ration's name. A failed read ends here, before the printer is involved.
void RationsListPage::printRow(int row) {
    QList<Eat> entries;
    if (!guarded(this, [&] { entries = m_session.stores.rations.loadEntries(m_rations[row].id); }))
        return;
    const QString title = QStringLiteral("Рацион питания: ") + m_rations[row].name;
    PagePrinter::print(this, PrintedPages::entryList(title, entries));
}

// The key acts on the focused row, not on the flagged ones. A negative row means that none has the
// focus, and false then tells the caller that the key was not used.
bool RationsListPage::exportPage() {
    const int row = focusedRow();
    if (row < 0)
        return false;
    exportRow(row, true);
    return true;
}

// True means that there was a row to act on, not that a page came out of the printer; printRow
// reports a failed read itself.
bool RationsListPage::printPage() {
    const int row = focusedRow();
    if (row < 0)
        return false;
    printRow(row);
    return true;
}

// Returns true as soon as the Name Dialog has been asked for, whatever the user then does with it.
bool RationsListPage::renameInPage() {
    const int row = focusedRow();
    if (row < 0)
        return false;
    renameRow(row);
    return true;
}

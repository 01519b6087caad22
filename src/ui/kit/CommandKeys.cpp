/*
 * Holds the table of keyboard commands: the key sequences, their written form and a description
 * for each. text() builds on keys(), so a changed key shows up in the written form too, except for
 * the tabs, whose range is spelled out by hand. all() gives the commands in a fixed order for
 * callers that go through them.
 */
#include "CommandKeys.h"

namespace CommandKeys {

// The order within a list matters: text() writes the first sequence, or the first two for commands
// shown with both. Adding an alternative at the front therefore changes what the user reads.
QList<QKeySequence> keys(Command command) {
    switch (command) {
    case Command::Find:
        return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case Command::Add:
        return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case Command::Delete:
        return {QKeySequence(Qt::Key_Delete)};
    case Command::Rename:
        return {QKeySequence(Qt::Key_F2)};
    case Command::Export:
        return {QKeySequence(Qt::CTRL | Qt::Key_E)};
    case Command::Print:
        return {QKeySequence(Qt::CTRL | Qt::Key_P)};
    case Command::Undo:
        return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    case Command::Redo:
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
    case Command::PreviousDay:
        return {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
    case Command::NextDay:
        return {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
    case Command::Today:
        return {QKeySequence(Qt::CTRL | Qt::Key_Home)};
    case Command::Tab:
        // Only the first of the tab keys is returned; text() writes the whole range itself.
        return {QKeySequence(Qt::CTRL | Qt::Key_1)};
    case Command::Menu:
        return {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)};
    case Command::Back:
        return {QKeySequence(Qt::Key_Escape)};
    case Command::Keys:
        // Ctrl+? is Ctrl+Shift+/ on most keyboards: the layout gives the question mark, with Shift
        // still held where the desktop does not drop it.
        return {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Question),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Question)};
    case Command::Quit:
        return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    }
    // Reached only by a value outside the enumerators handled above. Without a default branch the
    // compiler can warn when a new command is not handled.
    return {};
}

namespace {

QString written(const QKeySequence& keys) {
    // The portable form does not depend on the system's language or platform, so the replacements
    // below can count on its English key names. Alt and the left arrow come out as "Alt+Left" and
    // end as "Alt+←". The replacements work on plain text, so a new key whose name contains one of
    // these words would be altered as well.
    QString text = keys.toString(QKeySequence::PortableText);
    text.replace(QStringLiteral("Del"), QStringLiteral("Delete"));
    text.replace(QStringLiteral("Left"), QStringLiteral("←"));
    text.replace(QStringLiteral("Right"), QStringLiteral("→"));
    return text;
}

} // namespace

QString text(Command command) {
    switch (command) {
    case Command::Tab:
        return QStringLiteral("Ctrl+1…5");
    case Command::Redo:
    case Command::PreviousDay:
    case Command::NextDay:
    case Command::Menu:
    case Command::Keys: {
        // Both ways.
        const QList<QKeySequence> both = keys(command);
        // Needs at least two sequences, since at() does not tolerate a missing index; a command
        // moved to this group must have them. Redo gives "Ctrl+Shift+Z, Ctrl+Y". The third
        // sequence of Keys, a variant of the second with Shift, is not written.
        return written(both.at(0)) + QStringLiteral(", ") + written(both.at(1));
    }
    default:
        // value(0) yields an empty sequence for an empty list, so a command without keys gets an
        // empty text here.
        return written(keys(command).value(0));
    }
}

// Kept apart from the keys, so a new command needs a case here as well; otherwise its description
// is empty.
QString description(Command command) {
    switch (command) {
    case Command::Find:
        return QStringLiteral("Поиск на вкладке");
    case Command::Add:
        return QStringLiteral("Добавить продукт в приём пищи");
    case Command::Delete:
        return QStringLiteral("Удалить строку");
    case Command::Rename:
        return QStringLiteral("Переименовать рацион или рецепт");
    case Command::Export:
        return QStringLiteral("Экспорт в Excel");
    case Command::Print:
        return QStringLiteral("Печать дня или рациона");
    case Command::Undo:
        return QStringLiteral("Отменить");
    case Command::Redo:
        return QStringLiteral("Повторить");
    case Command::PreviousDay:
        return QStringLiteral("Предыдущий день");
    case Command::NextDay:
        return QStringLiteral("Следующий день");
    case Command::Today:
        return QStringLiteral("Сегодня");
    case Command::Tab:
        return QStringLiteral("Вкладки «План» … «Продукты»");
    case Command::Menu:
        return QStringLiteral("Меню строки");
    case Command::Back:
        return QStringLiteral("Назад, закрыть окно");
    case Command::Keys:
        return QStringLiteral("Сочетания клавиш");
    case Command::Quit:
        return QStringLiteral("Выход");
    }
    return {};
}

QList<Command> all() {
    // Listed by hand, and the compiler will not notice an omission: a command added to the
    // enumeration but not here stays unknown to whoever iterates over this list.
    return {Command::Find,        Command::Add,     Command::Delete, Command::Rename,
            Command::Export,      Command::Print,   Command::Undo,   Command::Redo,
            Command::PreviousDay, Command::NextDay, Command::Today,  Command::Tab,
            Command::Menu,        Command::Back,    Command::Keys,   Command::Quit};
}

} // namespace CommandKeys

#pragma once

#include <QString>

#include <cstdint>

class EditHistory;
class QWidget;

// The message bar told after a step the user may want back at once (a delete, a clear, a fit, an
// import, a change of many rows), with «Отменить», which takes that step back while it is still
// the last one.
namespace UndoMessage {

// `madeBefore`: EditHistory::stepsMade() before the operation. The button is offered only when
// the operation made a step, so it never takes back an older one.
void show(QWidget* context, EditHistory& history, std::uint64_t madeBefore, const QString& text);

} // namespace UndoMessage

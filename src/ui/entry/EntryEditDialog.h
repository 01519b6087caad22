#pragma once

#include "EntryDialog.h"

// The Entry Edit Dialog: an entry of a list with every value open to change through the value
// dialog (a tap on the name, the weight or a nutrient amount), the meal time to choose and
// "Сохранить", which stores the changed entry in place of the old one.
class EntryEditDialog final : public EntryDialog {
    Q_OBJECT
public:
    EntryEditDialog(QWidget* context, AppSession& session, const EntryRoute& route, const Eat& entry);
    static EntryEditDialog* open(QWidget* context, AppSession& session, const EntryRoute& route,
                                 const Eat& entry);

    // Builds the content again from the entry.
    void rebuild();
    // The value dialog on value index 0..7 of the entry.
    void openValueDialog(int index);

private:
    QWidget* valueCell(int index, const QString& text, int width, const QColor& color, int pixelSize);
};

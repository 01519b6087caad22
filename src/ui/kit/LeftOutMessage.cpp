/*
 * Shows a status message only when the copy result yields a text.
 */
#include "LeftOutMessage.h"

#include "StatusMessages.h"

void showLeftOut(QWidget* context, const Buffer::Copied& copied) {
    const QString text = Buffer::leftOutText(copied);
    if (!text.isEmpty())
        showStatusMessage(context, text);
}

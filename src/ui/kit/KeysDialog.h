#pragma once

#include "ModalOverlay.h"

// «Сочетания клавиш»: the keys of the whole window, each beside what it does, over the window.
// F1 and Ctrl+? open it, Escape and its close button close it.
class KeysDialog final : public ModalOverlay {
    Q_OBJECT
public:
    explicit KeysDialog(QWidget* context);
    static KeysDialog* open(QWidget* context);
};

#pragma once

#include "core/buffer/BufferOperations.h"

class QWidget;

// Tells in a message bar of `context`'s window how many entries an add into the Buffer left out
// because it was full; nothing when every entry went in.
void showLeftOut(QWidget* context, const Buffer::Copied& copied);

#pragma once

#include <functional>

class QWidget;

// Runs a data operation of the interface. An error of the database or a file ends the operation
// and is told to the user in a message bar instead of vanishing; returns whether it succeeded.
bool guarded(QWidget* context, const std::function<void()>& operation);

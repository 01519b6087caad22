#pragma once

#include <QString>

#include <functional>

class QWidget;

// Runs a data operation of the interface. An error of the database or a file ends the operation
// and is told to the user in a message bar instead of vanishing; returns whether it succeeded.
// `problem`, when given, receives the text told.
bool guarded(QWidget* context, const std::function<void()>& operation, QString* problem = nullptr);

// Runs a data operation whose failure the caller shows itself, in place (a page that says why it
// is empty): the text the user is to read, empty when it succeeded. No message bar tells it too.
QString failureOf(const std::function<void()>& operation);

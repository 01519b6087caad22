#pragma once

#include <QString>

class AppSession;
class QWidget;

// The work of the Name Dialog's product mode on the confirmed name; returns the text for the
// dialog's message line as the other name saves do.
namespace ProductNameSaves {

// A copy of currentProduct under `name` in the products table shown.
QString copyProduct(QWidget* context, AppSession& session, const QString& name);

} // namespace ProductNameSaves
